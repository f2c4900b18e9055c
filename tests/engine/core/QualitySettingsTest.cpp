/*
 * Checks that a negative quality level reads back as 0, then restores the earlier level because
 * the setting is global.
 */
#include <gtest/gtest.h>

#include "engine/core/QualitySettings.h"

namespace Engine {

TEST(QualitySettingsTest, NegativeLevelReadsAsLowest) {
    const int before = QualitySettings::GetQualityLevel();
    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::SetQualityLevel(before);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), before);
}

}  // namespace Engine
