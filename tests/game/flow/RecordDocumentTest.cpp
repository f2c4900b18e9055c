// A record file whose document is not an object of record types: the fault names the file and
// the document as its field, like every other fault of the content check.

#include "game/base/records/RecordRegistry.h"
#include "game/flow/records/GameContent.h"
#include "support/EngineTest.h"

namespace Rooftop::Flow {
namespace {

class RecordDocumentTest : public Engine::Testing::EngineTest {};

TEST_F(RecordDocumentTest, ADocumentThatIsNotAnObjectIsAFaultOfItsRoot) {
    // "3" is the two-byte fuzz finding's record file (its first byte picks the record reader).
    for (const char* text : {"3", "[]", "\"records\"", "null"}) {
        Engine::Testing::LogCapture log;
        RecordRegistry registry;
        RegisterGameRecords(registry);
        EXPECT_FALSE(registry.AddDocument(text, "records/x.json")) << text;
        ASSERT_EQ(registry.Errors().size(), 1u) << text;
        EXPECT_EQ(registry.Errors()[0], "records/x.json: (root): expected an object of record types") << text;
    }
}

}  // namespace
}  // namespace Rooftop::Flow
