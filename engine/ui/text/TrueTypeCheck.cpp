/*
 * Walks the tables of a TrueType font and answers with an empty string when its checks pass, or
 * with a description of the first problem met. TrueTypeProblem hands the bytes to a Checker, whose
 * Run first records where each table lies and then checks the tables one after another. Header
 * comes first because it sets the glyph count and offset format that the metrics and glyph checks
 * use. Reads go through Reader, and a result is used without a test only where an earlier bounds
 * check or a successful read further on has already covered it.
 */
#include "engine/ui/text/TrueTypeCheck.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

namespace Engine {
namespace {

using Bytes = std::vector<unsigned char>;

// Offset counts from the start of the file, also for spans inside a table. The fields have 64 bits
// so that sums of 32-bit font offsets do not wrap.
struct Span {
    std::uint64_t offset = 0, length = 0;
};

// Reads big-endian fields; any read outside `span` answers nothing.
class Reader {
public:
    // The span must lie inside the data: reads are compared with the span's length, not with the
    // size of the file.
    Reader(const Bytes& data, Span span) : _data(data), _span(span) {}
    // The position is tested first, so the subtraction cannot wrap below zero, and no sum of
    // position and size is formed that could overflow.
    bool Has(std::uint64_t at, std::uint64_t size) const { return at <= _span.length && size <= _span.length - at; }
    std::optional<std::uint32_t> U16(std::uint64_t at) const {
        if (!Has(at, 2)) return std::nullopt;
        const unsigned char* p = &_data[_span.offset + at];
        return static_cast<std::uint32_t>(p[0] << 8 | p[1]);
    }
    std::optional<std::uint32_t> U32(std::uint64_t at) const {
        auto high = U16(at), low = U16(at + 2);
        if (!high || !low) return std::nullopt;
        return *high << 16 | *low;
    }
    std::optional<std::uint32_t> U8(std::uint64_t at) const {
        if (!Has(at, 1)) return std::nullopt;
        return _data[_span.offset + at];
    }
    std::optional<std::int32_t> S16(std::uint64_t at) const {
        auto v = U16(at);
        if (!v) return std::nullopt;
        // Going through 16 bits restores the sign: 0xFFFF becomes -1.
        return static_cast<std::int16_t>(*v);
    }
    std::uint64_t length() const { return _span.length; }

private:
    const Bytes& _data;
    Span _span;
};

constexpr int kMaxComponentDepth = 8;  // nested composite glyphs; real fonts use 1 or 2

// Holds a reference to the bytes, so they must stay alive and unchanged during the run. The table
// map and glyph heights build up as it goes, so each instance is meant for one Run.
class Checker {
public:
    explicit Checker(const Bytes& data) : _data(data) {}

    std::string Run() {
        Reader file(_data, {0, _data.size()});
        auto version = file.U32(0);
        auto count = file.U16(4);
        if (!version || !count) return "too short for a font header";
        if (*version != 0x00010000u && *version != 0x74727565u) return "not a TrueType outline font";
        // The header takes 12 bytes and each record 16, so ten tables need 172 bytes. This test
        // covers the record reads in the loop below.
        if (!file.Has(12, std::uint64_t(*count) * 16)) return "the table directory runs past the end of the file";
        for (std::uint32_t i = 0; i < *count; ++i) {
            std::uint64_t record = 12 + std::uint64_t(i) * 16;
            std::string tag(reinterpret_cast<const char*>(&_data[record]), 4);
            // A record holds the tag at 0, a checksum at 4 that is not read, the offset at 8 and
            // the length at 12.
            Span span{*file.U32(record + 8), *file.U32(record + 12)};
            if (!file.Has(span.offset, span.length)) return "table '" + tag + "' runs past the end of the file";
            _tables.emplace(tag, span);  // stb_truetype takes the first of a repeated tag
        }
        // Table looks names up with at(), which throws for a missing one. These seven are
        // therefore required before the checks run, while 'kern' and 'GPOS' are looked for in
        // their own methods.
        for (const char* tag : {"head", "hhea", "hmtx", "maxp", "loca", "glyf", "cmap"}) {
            if (!_tables.count(tag)) return std::string("table '") + tag + "' is missing";
        }
        std::string problem = Header();
        if (problem.empty()) problem = Metrics();
        if (problem.empty()) problem = Glyphs();
        if (problem.empty()) problem = CharacterMap();
        if (problem.empty()) problem = Kerning();
        if (problem.empty()) problem = Positioning();
        return problem;
    }

private:
    Reader Table(const char* tag) const { return Reader(_data, _tables.at(tag)); }

    std::string Header() {
        Reader head = Table("head"), maxp = Table("maxp");
        auto unitsPerEm = head.U16(18);
        auto locFormat = head.U16(50);
        if (!head.Has(0, 54) || !unitsPerEm || !locFormat) return "table 'head' is too short";
        if (*unitsPerEm < 16 || *unitsPerEm > 16384) return "table 'head': units per em out of range";
        if (*locFormat > 1) return "table 'head': unknown glyph offset format";
        // Selects how GlyphSpan reads 'loca': 32-bit byte offsets when set, 16-bit halved offsets
        // otherwise.
        _longOffsets = *locFormat == 1;
        auto glyphs = maxp.U16(4);
        if (!glyphs || *glyphs == 0) return "table 'maxp' is too short or names no glyphs";
        _glyphCount = *glyphs;
        return {};
    }

    std::string Metrics() const {
        Reader hhea = Table("hhea"), hmtx = Table("hmtx");
        auto longMetrics = hhea.U16(34);
        if (!hhea.Has(0, 36) || !longMetrics) return "table 'hhea' is too short";
        // Must come before the size test below, whose subtraction would wrap if there were more
        // metrics than glyphs.
        if (*longMetrics == 0 || *longMetrics > _glyphCount) return "table 'hhea': metric count out of range";
        // Long metrics take 4 bytes and each remaining glyph 2: 100 glyphs with 60 long metrics
        // need 240 + 80 = 320 bytes.
        if (!hmtx.Has(0, std::uint64_t(*longMetrics) * 4 + std::uint64_t(_glyphCount - *longMetrics) * 2))
            return "table 'hmtx' is shorter than its glyphs need";
        return {};
    }

    // The bytes of glyph `index` in 'glyf' (an empty span for a glyph without outline).
    std::optional<Span> GlyphSpan(std::uint32_t index) const {
        // A glyph ends where the next one starts, so 'loca' needs one entry more than there are
        // glyphs. In the short format, entries 50 and 80 mean bytes 100 to 160, a length of 60.
        Reader loca = Table("loca");
        std::optional<std::uint32_t> first, next;
        if (_longOffsets) {
            first = loca.U32(std::uint64_t(index) * 4);
            next = loca.U32(std::uint64_t(index) * 4 + 4);
        } else {
            first = loca.U16(std::uint64_t(index) * 2);
            next = loca.U16(std::uint64_t(index) * 2 + 2);
            if (first) *first *= 2;
            if (next) *next *= 2;
        }
        // Equal offsets pass and give an empty span; decreasing ones are refused before the length
        // is worked out.
        if (!first || !next || *next < *first || !Table("glyf").Has(*first, *next - *first)) return std::nullopt;
        return Span{_tables.at("glyf").offset + *first, *next - *first};
    }

    std::string Glyphs() {
        _height.assign(_glyphCount, kUnchecked);
        for (std::uint32_t i = 0; i < _glyphCount; ++i) {
            std::string problem = Glyph(i);
            // Names the glyph the loop was checking, even if the problem was found in one of its
            // components.
            if (!problem.empty()) return "table 'glyf': glyph " + std::to_string(i) + " " + problem;
        }
        return {};
    }

    // Checks glyph `index` and the glyphs it is made of; sets its height (levels of components).
    std::string Glyph(std::uint32_t index) {
        // Meeting a glyph whose own check is still running means its components lead back to it;
        // following them would not end.
        if (_height[index] == kInProgress) return "is made of itself";
        // A finished glyph need not be checked again, since a problem in any glyph ends the whole
        // run.
        if (_height[index] != kUnchecked) return {};
        std::optional<Span> span = GlyphSpan(index);
        if (!span) return "lies outside the glyph table";
        _height[index] = kInProgress;
        int height = 0;
        std::string problem;
        if (span->length > 0) {
            Reader glyph(_data, *span);
            auto contours = glyph.S16(0);
            if (!contours || !glyph.Has(0, 10)) return "is too short";
            // The sign of the contour count tells the two kinds apart: a negative count marks a
            // glyph composed of others.
            problem = *contours >= 0 ? SimpleGlyph(glyph, *contours) : CompositeGlyph(glyph, height);
        }
        if (problem.empty() && height > kMaxComponentDepth) problem = "nests its components too deep";
        _height[index] = height;
        return problem;
    }

    static std::string SimpleGlyph(const Reader& glyph, std::int32_t contours) {
        if (contours == 0) return {};
        std::uint64_t at = 10;
        std::int64_t previous = -1, lastStart = 0;  // lastStart: the first point of the last contour
        for (std::int32_t c = 0; c < contours; ++c, at += 2) {
            auto end = glyph.U16(at);
            if (!end) return "runs past its end in its contour list";
            // Ends must rise strictly, so each contour has at least one point. Ends 3 and 7 mean
            // eight points, with the last contour starting at point 4.
            if (static_cast<std::int64_t>(*end) <= previous) return "has contour ends out of order";
            lastStart = previous + 1;
            previous = *end;
        }
        auto instructions = glyph.U16(at);
        if (!instructions) return "runs past its end";
        // Skips the two-byte instruction length and the instructions themselves to reach the point
        // flags.
        at += 2 + *instructions;
        const std::uint64_t points = static_cast<std::uint64_t>(previous) + 1;
        std::uint64_t xBytes = 0, yBytes = 0;
        bool lastStartsOffCurve = false;
        for (std::uint64_t p = 0; p < points;) {
            auto flag = glyph.U8(at++);
            if (!flag) return "runs past its end in its point flags";
            std::uint64_t repeat = 1;
            // Bit 8 means the next byte says how many more points share this flag: a 3 there makes
            // it stand for four points.
            if (*flag & 8) {
                auto more = glyph.U8(at++);
                if (!more) return "runs past its end in its point flags";
                repeat += *more;
            }
            const auto start = static_cast<std::uint64_t>(lastStart);
            // A repeated flag may span several points, so this asks whether the run includes the
            // last contour's first point. Bit 1 marks a point on the curve.
            if (p <= start && start < p + repeat) lastStartsOffCurve = !(*flag & 1);
            // A short coordinate takes one byte, one equal to the previous takes none, and the
            // rest take two. Flags 2, 16 and 0 add 1 + 0 + 2 = 3 bytes for x. For y the bits are 4
            // and 32.
            xBytes += repeat * ((*flag & 2) ? 1 : (*flag & 16) ? 0 : 2);
            yBytes += repeat * ((*flag & 4) ? 1 : (*flag & 32) ? 0 : 2);
            p += repeat;
        }
        if (!glyph.Has(at, xBytes + yBytes)) return "runs past its end in its coordinates";
        // A contour that starts off the curve takes its next point as well: stb_truetype then reads
        // past the glyph's last point.
        if (lastStart == previous && lastStartsOffCurve) return "ends with a contour of one point off the curve";
        return {};
    }

    std::string CompositeGlyph(const Reader& glyph, int& height) {
        std::uint64_t at = 10;
        for (bool more = true; more;) {
            auto flags = glyph.U16(at), component = glyph.U16(at + 2);
            if (!flags || !component) return "runs past its end in its components";
            // Flags and glyph index take 4 bytes, and the two placement values 4 or 2 more. One
            // scale adds 2 bytes, separate x and y scales 4, and a full matrix 8, so flags 1, 2
            // and 8 together make a 10-byte record.
            at += 4 + ((*flags & 1) ? 4 : 2);
            if (*flags & 8)
                at += 2;
            else if (*flags & 64)
                at += 4;
            else if (*flags & 128)
                at += 8;
            if (!glyph.Has(0, at)) return "runs past its end in its components";
            // Placing a component by matching points stops stb_truetype on an assertion.
            if (!(*flags & 2)) return "places a component by matching points, which is not supported";
            // Must precede the recursive call, which uses the number as an index into _height.
            if (*component >= _glyphCount) return "uses a glyph the font does not have";
            std::string problem = Glyph(*component);
            if (!problem.empty()) return problem;
            // A simple glyph has height 0 and a composite one more than its tallest component.
            // Glyph refuses a height of 9 and accepts 8.
            height = std::max(height, _height[*component] + 1);
            // Bit 32 says another component follows. Each round moves forward, so a list without
            // an end runs into the glyph's boundary.
            more = *flags & 32;
        }
        return {};
    }

    // The subtable stb_truetype picks: the last Unicode one.
    std::string CharacterMap() const {
        Reader cmap = Table("cmap");
        auto count = cmap.U16(2);
        if (!count || !cmap.Has(4, std::uint64_t(*count) * 8)) return "table 'cmap' is too short for its records";
        std::optional<std::uint32_t> chosen;
        for (std::uint32_t i = 0; i < *count; ++i) {
            std::uint32_t platform = *cmap.U16(4 + i * 8), encoding = *cmap.U16(6 + i * 8);
            // No break after a match: a later Unicode record replaces an earlier one.
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = *cmap.U32(8 + i * 8);
        }
        if (!chosen) return "table 'cmap' has no Unicode mapping";
        if (!cmap.Has(*chosen, 4)) return "table 'cmap': the Unicode mapping lies outside the table";
        // The mapping is bounded by the end of the whole 'cmap' table, not by the length field in
        // its own header.
        Reader map(_data, {_tables.at("cmap").offset + *chosen, cmap.length() - *chosen});
        switch (*map.U16(0)) {
            case 0:
                // A 6-byte header and one byte for each of 256 codes make 262.
                return map.Has(0, 262) ? "" : "table 'cmap': the byte mapping is cut short";
            case 4:
                return SegmentMap(map);
            case 6: {
                auto entries = map.U16(8);
                return entries && map.Has(10, std::uint64_t(*entries) * 2)
                           ? ""
                           : "table 'cmap': the trimmed mapping is cut short";
            }
            case 12:
            case 13: {
                auto groups = map.U32(12);
                return groups && map.Has(16, std::uint64_t(*groups) * 12)
                           ? ""
                           : "table 'cmap': the group mapping is cut short";
            }
            default:
                return "table 'cmap': the Unicode mapping has a format this reader does not know";
        }
    }

    // Format 4: the binary search stb_truetype runs reads where the header's search fields say,
    // so they must be exactly what the segment count implies.
    static std::string SegmentMap(const Reader& map) {
        auto segX2 = map.U16(6), searchRange = map.U16(8), selector = map.U16(10), shift = map.U16(12);
        // This is the furthest of the four fields, so reading it proves that the other three are
        // there too.
        if (!shift) return "table 'cmap': the segment mapping is cut short";
        const std::uint32_t segments = *segX2 / 2;
        if (segments == 0 || *segX2 % 2) return "table 'cmap': bad segment count";
        std::uint32_t power = 1, log = 0;
        while (power * 2 <= segments) power *= 2, ++log;
        // For 6 segments the largest power of two is 4 and its logarithm 2, so the fields must be
        // 12 for the doubled count, 8, 2 and 12 - 8 = 4.
        if (*searchRange != power * 2 || *selector != log || *shift != *segX2 - *searchRange)
            return "table 'cmap': the segment search fields do not match the segment count";
        // Four arrays of equal size, with two bytes of padding after the first. For 6 segments
        // they start at 14, 28, 40 and 52, and the last ends at 64.
        const std::uint64_t ends = 14, starts = ends + *segX2 + 2, deltas = starts + *segX2, ranges = deltas + *segX2;
        if (!map.Has(0, ranges + *segX2)) return "table 'cmap': the segment arrays are cut short";
        for (std::uint32_t s = 0; s < segments; ++s) {
            std::uint32_t end = *map.U16(ends + s * 2), start = *map.U16(starts + s * 2);
            std::uint32_t rangeOffset = *map.U16(ranges + s * 2);
            if (end < start) return "table 'cmap': a segment ends before it starts";
            // The offset counts from its own place in the array. A value of 12 stored at 52 points
            // to 64, and codes 65 to 90 need 26 entries, or 52 bytes, from there. Zero means the
            // segment has no list.
            if (rangeOffset && !map.Has(ranges + s * 2 + rangeOffset, std::uint64_t(end - start + 1) * 2))
                return "table 'cmap': a segment's glyph list lies outside the mapping";
        }
        return {};
    }

    std::string Kerning() const {
        if (!_tables.count("kern")) return {};
        Reader kern = Table("kern");
        auto tables = kern.U16(2);
        // With no subtable, or too few bytes to hold the count, there are no pairs to measure and
        // the table passes.
        if (!tables || *tables == 0) return {};
        auto pairs = kern.U16(10);
        // Measures the first subtable only: its pairs start at 18 and take 6 bytes each, so three
        // pairs need 36 bytes.
        if (!pairs || !kern.Has(18, std::uint64_t(*pairs) * 6)) return "table 'kern' is shorter than its pairs";
        return {};
    }

    // Pair adjustments (lookup type 2), the only part of 'GPOS' stb_truetype reads.
    std::string Positioning() const {
        if (!_tables.count("GPOS")) return {};
        Reader gpos = Table("GPOS");
        auto major = gpos.U16(0), minor = gpos.U16(2), listOffset = gpos.U16(8);
        if (!listOffset) return "table 'GPOS' is too short";
        if (*major != 1 || *minor != 0) return {};  // stb_truetype ignores other versions
        auto lookups = gpos.U16(*listOffset);
        if (!lookups || !gpos.Has(*listOffset + 2, std::uint64_t(*lookups) * 2))
            return "table 'GPOS': the lookup list is cut short";
        for (std::uint32_t l = 0; l < *lookups; ++l) {
            // Offsets nest: a lookup's counts from the lookup list, and a subtable's counts from
            // its lookup. Each is turned into a position within 'GPOS' before it is read.
            std::uint64_t lookup = *listOffset + *gpos.U16(*listOffset + 2 + l * 2);
            auto type = gpos.U16(lookup), subtables = gpos.U16(lookup + 4);
            // Reading the subtable count at +4 also proves that the type at +0 is present.
            if (!subtables || !gpos.Has(lookup + 6, std::uint64_t(*subtables) * 2))
                return "table 'GPOS': a lookup is cut short";
            if (*type != 2) continue;
            for (std::uint32_t s = 0; s < *subtables; ++s) {
                std::string problem = PairAdjustment(gpos, lookup + *gpos.U16(lookup + 6 + s * 2));
                if (!problem.empty()) return "table 'GPOS': " + problem;
            }
        }
        return {};
    }

    // A coverage table inside the table; `last` is the highest coverage index it can answer.
    static std::string Coverage(const Reader& gpos, std::uint64_t at, std::int64_t& last) {
        auto format = gpos.U16(at), count = gpos.U16(at + 2);
        if (!count) return "a coverage table is cut short";
        // Stays at -1 when nothing is covered, which is below any pair set count, so the
        // comparison in PairAdjustment passes.
        last = -1;
        if (*format == 1) {
            if (!gpos.Has(at + 4, std::uint64_t(*count) * 2)) return "a coverage table is cut short";
            last = static_cast<std::int64_t>(*count) - 1;
        } else if (*format == 2) {
            if (!gpos.Has(at + 4, std::uint64_t(*count) * 6)) return "a coverage table is cut short";
            for (std::uint32_t r = 0; r < *count; ++r) {
                std::uint32_t start = *gpos.U16(at + 4 + r * 6), end = *gpos.U16(at + 6 + r * 6),
                              first = *gpos.U16(at + 8 + r * 6);
                // Indices run on from the range's first: glyphs 10 to 14 with first index 3 reach
                // index 7. A reversed range covers nothing and is passed over.
                if (end >= start) last = std::max<std::int64_t>(last, std::int64_t(first) + end - start);
            }
        }
        return {};
    }

    static std::string ClassDefinition(const Reader& gpos, std::uint64_t at) {
        auto format = gpos.U16(at);
        if (!format) return "a class table is cut short";
        // Format 1 gives one 2-byte class for each glyph in a run; format 2 gives 6-byte ranges.
        // Other formats pass without further checks.
        if (*format == 1) {
            auto count = gpos.U16(at + 4);
            if (!count || !gpos.Has(at + 6, std::uint64_t(*count) * 2)) return "a class table is cut short";
        } else if (*format == 2) {
            auto count = gpos.U16(at + 2);
            if (!count || !gpos.Has(at + 4, std::uint64_t(*count) * 6)) return "a class table is cut short";
        }
        return {};
    }

    static std::string PairAdjustment(const Reader& gpos, std::uint64_t at) {
        auto format = gpos.U16(at), coverage = gpos.U16(at + 2), value1 = gpos.U16(at + 4), value2 = gpos.U16(at + 6);
        if (!value2) return "a pair adjustment is cut short";
        std::int64_t lastCovered = -1;
        std::string problem = Coverage(gpos, at + *coverage, lastCovered);
        if (!problem.empty()) return problem;
        // The coverage table has been checked by now, as it comes before this exit; the pair data
        // of other layouts is not examined.
        if (*value1 != 4 || *value2 != 0) return {};  // the only value layout stb_truetype reads
        if (*format == 1) {
            // stb_truetype reads the pair set of a covered glyph before it compares the index
            // with the count: every covered glyph needs its pair set.
            auto sets = gpos.U16(at + 8);
            if (!sets || !gpos.Has(at + 10, std::uint64_t(*sets) * 2)) return "a pair set list is cut short";
            // Indices start at 0, so five sets serve indices up to 4, and a highest index of 5 is
            // refused.
            if (lastCovered >= static_cast<std::int64_t>(*sets))
                return "a pair adjustment covers glyphs it has no pairs for";
            for (std::uint32_t i = 0; i < *sets; ++i) {
                // Set offsets count from the start of this subtable. A set holds a 2-byte count
                // and then 4 bytes per pair.
                std::uint64_t set = at + *gpos.U16(at + 10 + i * 2);
                auto pairs = gpos.U16(set);
                if (!pairs || !gpos.Has(set + 2, std::uint64_t(*pairs) * 4)) return "a pair set is cut short";
            }
        } else if (*format == 2) {
            auto class1 = gpos.U16(at + 8), class2 = gpos.U16(at + 10), count1 = gpos.U16(at + 12),
                 count2 = gpos.U16(at + 14);
            if (!count2) return "a class pair adjustment is cut short";
            if (!(problem = ClassDefinition(gpos, at + *class1)).empty()) return problem;
            if (!(problem = ClassDefinition(gpos, at + *class2)).empty()) return problem;
            // One 2-byte value per pair of classes: 3 first and 4 second classes need 24 bytes
            // from offset 16. The 64-bit product cannot overflow.
            if (!gpos.Has(at + 16, std::uint64_t(*count1) * *count2 * 2)) return "a class pair matrix is cut short";
        }
        return {};
    }

    const Bytes& _data;
    std::map<std::string, Span> _tables;
    bool _longOffsets = false;
    std::uint32_t _glyphCount = 0;
    // Both are negative, so they cannot be mistaken for a real height, which starts at 0.
    static constexpr int kUnchecked = -1, kInProgress = -2;
    std::vector<int> _height;  // per glyph: levels of components below it, or kUnchecked / kInProgress
};

}  // namespace

// An empty result means that no problem was found. The Checker lives only for this call, so its
// reference to the data does not outlast it.
std::string TrueTypeProblem(const std::vector<unsigned char>& data) {
    return Checker(data).Run();
}

}  // namespace Engine
