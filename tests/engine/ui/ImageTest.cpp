/*
 * Checks the geometry an Image builds for filled, sliced, aspect-preserving and shadowed drawing.
 * Each test makes one image on the fixture's canvas, changes settings and calls mesh() again,
 * which has to reflect the setters without a frame being run. Positions are compared in the
 * image's local space, around its pivot. Only the shadow and outline test goes on to run a frame,
 * to see the same quads arrive in the draw list.
 */
#include "UiTestSupport.h"

namespace Engine {
namespace {

using Testing::ExpectNear;
using Testing::UiTest;

class ImageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // A 200 x 100 image centred on its pivot, so local x spans -100..100 and y -50..50.
    Image* MakeWide() { return MakeImage("Image", canvas->transform(), {0, 0}, {200, 100}); }
    // Starts from an inverted box so that the first vertex replaces both corners. An empty list
    // would leave a negative size, so callers pass meshes that have vertices.
    static Rect Bounds(const std::vector<UiMeshVertex>& v) {
        Vector2 lo{1e9f}, hi{-1e9f};
        for (const UiMeshVertex& q : v) {
            lo = glm::min(lo, Vector2(q.position));
            hi = glm::max(hi, Vector2(q.position));
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    Canvas* canvas = nullptr;
};

// The sprite covers the right half of its texture. A quarter fill keeps 0.25 * 200 = 50 units of
// width, and u at the cut edge is 0.5 + 0.25 * 0.5 = 0.625, so the picture is cropped and not
// squeezed.
TEST_F(ImageTest, LinearFillsCropTheQuadAndItsUvFromTheirOrigin) {
    Image* image = MakeWide();
    auto sprite = std::make_shared<Sprite>();
    sprite->uv = {0.5f, 0.0f, 0.5f, 1.0f};
    image->SetSprite(sprite);
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    const auto& v = image->mesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(Bounds(v), (Rect{-100, -50, 50, 100}));
    EXPECT_NEAR(v[2].uv.x, 0.625f, 1e-6f);

    // From the right the same 50 units run from x = 50 to 100.
    image->SetFillOrigin(Image::Origin::Right);
    EXPECT_EQ(Bounds(image->mesh().vertices()), (Rect{50, -50, 50, 100}));
    // The amount now applies to the height: 0.25 * 100 = 25 units hanging from the top edge at y =
    // 50.
    image->SetFillMethod(Image::FillMethod::Vertical);
    image->SetFillOrigin(Image::Origin::Top);
    EXPECT_EQ(Bounds(image->mesh().vertices()), (Rect{-100, 25, 200, 25}));
    // Nothing filled means an empty mesh, not a quad of zero width.
    image->SetFillAmount(0.0f);
    EXPECT_EQ(image->mesh().currentVertCount(), 0);
}

TEST_F(ImageTest, ARadialFillSweepsFromItsOriginCorner) {
    Image* image = MakeImage("Timer", canvas->transform(), {0, 0}, {100, 100});
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(Image::Origin::Top);
    image->SetFillClockwise(true);
    // A quarter turn clockwise from the top middle ends at the right middle. It passes the corner
    // at 45 degrees, which needs a vertex of its own for the fan to follow the square's outline.
    image->SetFillAmount(0.25f);
    const UiVertexHelper& mesh = image->mesh();
    // Centre, top middle, top-right corner, right middle: two triangles covering the top-right quarter.
    ASSERT_EQ(mesh.currentVertCount(), 4);
    EXPECT_EQ(mesh.currentIndexCount(), 6);
    ExpectNear(Vector2(mesh.GetVertex(0).position), {0, 0});
    ExpectNear(Vector2(mesh.GetVertex(1).position), {0, 50});
    ExpectNear(Vector2(mesh.GetVertex(2).position), {50, 50});
    ExpectNear(Vector2(mesh.GetVertex(3).position), {50, 0});

    image->SetFillAmount(1.0f);
    EXPECT_EQ(image->mesh().currentIndexCount(), 5 * 3);  // four corners make five wedges
    EXPECT_EQ(Bounds(image->mesh().vertices()), (Rect{-50, -50, 100, 100}));
}

TEST_F(ImageTest, ASlicedImageKeepsItsBordersAndStretchesTheCentre) {
    Image* image = MakeWide();
    auto sprite = std::make_shared<Sprite>();
    sprite->size = {40, 40};
    sprite->border = {10, 10, 10, 10};
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    const UiVertexHelper& mesh = image->mesh();
    // The nine pieces share no vertices, because each is a separate quad of four.
    ASSERT_EQ(mesh.currentVertCount(), 9 * 4);
    // The lower-left corner piece keeps 10 x 10 units and the first quarter of the uv.
    EXPECT_EQ(Bounds({mesh.vertices().begin(), mesh.vertices().begin() + 4}), (Rect{-100, -50, 10, 10}));
    // The border takes 10 of the sprite's 40 units, so the corner piece ends at u = 10 / 40.
    EXPECT_NEAR(mesh.GetVertex(2).uv.x, 0.25f, 1e-6f);
    // The left and right borders, 10 + 10, are the least width the image asks for.
    EXPECT_NEAR(image->minWidth(), 20, 1e-6f);

    image->SetFillCenter(false);
    EXPECT_EQ(image->mesh().currentVertCount(), 8 * 4);

    Rt(image)->SetSizeDelta({10, 100});  // narrower than both borders: they shrink to meet
    // Two borders of 10 in a width of 10 are scaled by 10 / 20, which leaves 5 for each.
    Rect left = Bounds({image->mesh().vertices().begin(), image->mesh().vertices().begin() + 4});
    EXPECT_NEAR(left.width, 5, 1e-5f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteAroundThePivot) {
    Image* image = MakeWide();
    auto sprite = std::make_shared<Sprite>();
    sprite->size = {50, 50};
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    // A square sprite in a 200 x 100 rectangle is limited by the height, so it is drawn 100 x 100
    // with 50 units left empty on either side.
    EXPECT_EQ(Bounds(image->mesh().vertices()), (Rect{-50, -50, 100, 100}));
    image->SetNativeSize();
    ExpectNear(Rt(image)->sizeDelta(), {50, 50});
}

TEST_F(ImageTest, AShadowAndAnOutlineDrawCopiesUnderTheGraphic) {
    Image* image = MakeWide();
    image->SetColor({1, 1, 1, 0.5f});
    auto* shadow = image->gameObject()->AddComponent<Shadow>();
    shadow->SetEffectDistance({3, -4});
    shadow->SetEffectColor({0, 0, 0, 1});
    std::vector<UiMeshVertex> stream;
    // The stream holds whole triangles, six vertices a quad, so 12 vertices are one shadow copy
    // and the graphic itself.
    image->mesh().GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 12u);
    EXPECT_NEAR(stream[0].position.x, -100 + 3, 1e-6f);
    EXPECT_NEAR(stream[0].position.y, -50 - 4, 1e-6f);
    EXPECT_EQ(stream[0].color, (Color32{0, 0, 0, 128}));        // the graphic's alpha times the effect's
    EXPECT_EQ(stream[6].color, (Color32{255, 255, 255, 128}));  // the original comes last

    // The shadow has to go first, or its copies would be multiplied by the outline's and the count
    // below would not be five quads.
    Object::DestroyImmediate(shadow);
    image->gameObject()->AddComponent<Outline>()->SetEffectDistance({2, 2});
    image->mesh().GetUIVertexStream(stream);
    // Four offset copies and the original. The reused vector must be refilled, not appended to,
    // for this count to hold.
    EXPECT_EQ(stream.size(), 5u * 6u);
    Frames(1);
    EXPECT_EQ(Service<UiSystem>().drawList()[0].indices.size(), 30u);
}

}  // namespace
}  // namespace Engine
