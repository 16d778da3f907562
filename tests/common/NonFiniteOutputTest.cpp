// The refusal of NaN and infinities on their way to a file: without a
// refusal the runtime writes them as the Fortran processors do; while one is
// held, the write raises NonFiniteOutput naming the unit and its file, and
// the record holds nothing of the refused item.
#include "common/NonFiniteOutput.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "TempDir.hpp"
#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/kobran/CardWriter.hpp"

namespace {

TEST(NonFiniteOutput, WrittenAsTextWithoutARefusal) {
    fem::common cmn;
    fem::common_write write(cmn);
    fem::str<20> line;
    write(line, "(f10.3,e10.3)"), NAN, INFINITY;
    EXPECT_EQ(std::string(line), "       NaN  Infinity");
    std::ostringstream card;
    WriteCard(card, "CARD    ", {INFINITY}, 8);
    EXPECT_NE(card.str().find("INF"), std::string::npos) << card.str();
}

TEST(NonFiniteOutput, EveryKindOfWriteIsRefusedWhileARefusalIsHeld) {
    testsupport::TempDir dir;
    fem::common cmn;
    fem::common_write write(cmn);
    int status = 0;
    Common::OpenUnit(cmn, 13, "LISTING.TXT", "new", "formatted", status, Common::OpenStatusRule::ZeroOnSuccess);
    ASSERT_EQ(status, 0);
    {
        Common::NonFiniteOutputRefusal refusal;
        // Finite values pass.
        write(13, "(' A =',f6.2)"), 1.5;
        for (double bad : {NAN, INFINITY, -INFINITY}) {
            try {
                write(13, "(' B =',f6.2,' C =',f6.2)"), 2.5, bad;
                ADD_FAILURE() << "no refusal of " << bad;
            } catch (const Common::NonFiniteOutput& e) {
                EXPECT_EQ(e.Unit(), 13);
                EXPECT_EQ(e.File(), "LISTING.TXT");
                EXPECT_EQ(std::string(e.what()),
                          "a value that is not finite (NaN or infinite) was to be written to unit 13 (file "
                          "\"LISTING.TXT\")");
            }
        }
        EXPECT_THROW((write(13, fem::star), 1.0, NAN), Common::NonFiniteOutput);
        fem::str<20> line;
        EXPECT_THROW((write(line, "(e12.4)"), static_cast<float>(INFINITY)), Common::NonFiniteOutput);
        std::ostringstream card;
        EXPECT_THROW(WriteCard(card, "CARD    ", {1.0, NAN}, 8), Common::NonFiniteOutput);
        EXPECT_EQ(card.str(), "");
    }
    // The refusal ends with its object.
    write(13, "(' D =',f6.2)"), NAN;
    Common::CloseUnitChecked(cmn, 13);
    // The refused records stop before the refused item; the list-directed
    // one ends at its finite value.
    const std::string text = testsupport::ReadFile("LISTING.TXT");
    EXPECT_EQ(text.find("Infinity"), std::string::npos) << text;
    EXPECT_NE(text.find(" A =  1.50\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" D =   NaN\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(" C ="), std::string::npos) << text;
}

}  // namespace
