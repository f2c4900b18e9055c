/*
 * Exercises the batching of a UI draw list without a GPU. Quads and triangles go in through the
 * add calls, and the tests read back the shared vertex and index arrays and the commands that
 * cover them. A new command starts when texture, desaturation or clip differs from the previous
 * quad's.
 */
#include "engine/render/UiDrawList.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace Engine {
namespace {

TEST(UiDrawListTest, ConsecutiveQuadsWithTheSameStateShareACommand) {
    UiDrawList list;
    TextureId a{7}, b{8};
    list.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, Color::White(), a);
    list.AddQuad({10, 0, 10, 10}, {0, 0, 1, 1}, Color::White(), a);
    list.AddQuad({20, 0, 10, 10}, {0, 0, 1, 1}, Color::White(), b);
    list.AddQuad({30, 0, 10, 10}, {0, 0, 1, 1}, Color::White(), a);  // order is kept: no reordering
    list.SetDesaturate(1.0f);
    list.AddQuad({40, 0, 10, 10}, {0, 0, 1, 1}, Color::White(), a);
    // The first two quads merge; the change to b, the return to a and the desaturation change each
    // open another command.
    ASSERT_EQ(list.commands().size(), 4u);
    // Two merged quads at 6 indices each.
    EXPECT_EQ(list.commands()[0].indexCount, 12u);
    EXPECT_EQ(list.commands()[3].desaturate, 1.0f);
    EXPECT_EQ(list.vertices().size(), 20u);
    // Five quads at 4 vertices give 20, and indices run on across commands, so the last is 19.
    EXPECT_EQ(list.indices().back(), 19u);
}

TEST(UiDrawListTest, ClipRectanglesNestAndSplitCommands) {
    UiDrawList list;
    list.PushClipRect({0, 0, 100, 100});
    list.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, Color::White());
    list.PushClipRect({50, 50, 100, 100});
    list.AddQuad({60, 60, 10, 10}, {0, 0, 1, 1}, Color::White());
    list.PopClipRect();
    list.PopClipRect();
    list.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, Color::White());
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[1].clip, (Rect{50, 50, 50, 50})) << "the inner rectangle is cut by the outer";
    EXPECT_FALSE(list.commands()[2].clipped);
    Testing::LogCapture log;
    // The stack is already empty, so this extra pop is refused with an error.
    list.PopClipRect();
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST(UiDrawListTest, ColoursPackRedFirstAndTrianglesAreChecked) {
    EXPECT_EQ(UiDrawList::PackColor(Color(1, 0, 0, 1)), 0xFF0000FFu);
    // Alpha 0.5 gives 127.5, rounded to 128 (0x80) in the top byte.
    EXPECT_EQ(UiDrawList::PackColor(Color(0, 0, 1, 0.5f)), 0x80FF0000u);
    EXPECT_EQ(UiDrawList::PackColor(Color(2, -1, 0, 1)), 0xFF0000FFu) << "clamped";
    UiDrawList list;
    Testing::LogCapture log;
    // Index 1 needs a second vertex, so the whole call is refused.
    list.AddTriangles({{{0, 0}, {0, 0}, 0}}, {0, 0, 1});
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace
}  // namespace Engine
