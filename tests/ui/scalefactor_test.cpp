// SPDX-License-Identifier: MIT
#include <ui/scalefactor.h>

#include <QByteArray>

#include <gtest/gtest.h>

#include <optional>

namespace blattwart {
namespace {

// The factor as the program finds it, and what the application then reads: a factor below 1
// is raised to 1, anything else is left as Qt would read it.
TEST(ScaleFactor, BelowOneIsRaisedToOneAndNothingElseChanges)
{
    const struct {
        const char *given; // nullptr: not set
        std::optional<double> raisedFrom;
        const char *after;
    } cases[] = {
        {"0.5", 0.5, "1"},   {"0.25", 0.25, "1"}, {" 0.75 ", 0.75, "1"}, {"0.999", 0.999, "1"},
        {"1", {}, "1"},      {"3", {}, "3"},      {"1.25", {}, "1.25"},  {"0", {}, "0"},
        {"-0.5", {}, "-0.5"}, {"halb", {}, "halb"}, {nullptr, {}, nullptr},
    };
    const QByteArray previous = qgetenv("QT_SCALE_FACTOR");
    const bool wasSet = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given ? c.given : "(not set)");
        if (c.given)
            qputenv("QT_SCALE_FACTOR", QByteArray(c.given));
        else
            qunsetenv("QT_SCALE_FACTOR");
        EXPECT_EQ(raiseScaleFactorBelowOne(), c.raisedFrom);
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), c.after != nullptr);
        if (c.after) {
            EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray(c.after));
        }
    }
    if (wasSet)
        qputenv("QT_SCALE_FACTOR", previous);
    else
        qunsetenv("QT_SCALE_FACTOR");
}

} // namespace
} // namespace blattwart
