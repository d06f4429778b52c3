#include <engine/drawingcheck.h>

#include <gtest/gtest.h>

using namespace blattwart;

TEST(DrawingCheck, ModelNameStartsAtCharacter725)
{
    EXPECT_EQ(ModelNameOffset, 725);
}
