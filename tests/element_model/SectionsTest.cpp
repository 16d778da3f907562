// Pipe sections and general beam sections.
#include <gtest/gtest.h>

#include "CardFixtures.hpp"
#include "element_model/Sections.hpp"

namespace {

using namespace Corvel::ElementModel::Sections;
using elementmodeltest::Fields;

// A GPIPE card is taken when it holds an id and five values. Blanks after the name and a tab
// before it are both accepted, since ids 5 and 2 are stored.
TEST(Sections, PipeSections) {
    VRXSectionManager sections;
    sections.AddPipeSection("GPIPE   ", Fields({5, 1.0, 2.0, 0.05, 1, 1}));
    sections.AddPipeSection("GPIPE", Fields({5, 2.0, 1.2, 0.03, 4, 6}));   // the last card of an id wins
    sections.AddPipeSection("GPIPE", Fields({6, 2.0, 1.2, 0.03, 4}));      // 6 numbers: nothing
    sections.AddPipeSection("GBEAMG", Fields({7, 2.0, 1.2, 0.03, 4, 6}));  // another name: nothing
    sections.AddPipeSection("\tGPIPE", Fields({2, 0.5, 0.6, 0.7, 0.8, 0.9}));
    const auto pipe = sections.GetPipeSection(5);
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->GetId(), 5u);
    EXPECT_EQ(pipe->GetValue2(), 2.0);
    EXPECT_EQ(pipe->GetValue3(), 1.2);
    EXPECT_EQ(pipe->GetValue4(), 0.03);
    EXPECT_EQ(pipe->GetValue5(), 4.0);
    EXPECT_EQ(pipe->GetValue6(), 6.0);
    // A new section starts with an empty name.
    EXPECT_EQ(pipe->GetName(), "");
    EXPECT_EQ(sections.GetPipeSection(6), nullptr);
    EXPECT_EQ(sections.GetPipeSection(7), nullptr);
    // The list comes back in ascending id order, 2 then 5, whatever order the cards came in.
    const auto all = sections.GetPipeSections();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->GetId(), 2u);
    EXPECT_EQ(all[1]->GetId(), 5u);
    // The ISection side answers the same values and shares the name.
    all[1]->SetName("LEG");
    // The name set through the list shows through the pointer fetched earlier, so both handles
    // point at one object.
    EXPECT_EQ(pipe->GetName(), "LEG");
    EXPECT_EQ(all[1]->GetValue5(), 4.0);
    EXPECT_EQ(all[1]->GetValue6(), 6.0);
    // A later GPIPE card of the id replaces the named section with an unnamed one.
    sections.AddPipeSection("GPIPE", Fields({5, 2.0, 1.2, 0.03, 4, 6}));
    // The replacement is a new object, so the name "LEG" is gone.
    EXPECT_EQ(sections.GetPipeSection(5)->GetName(), "");
}

// The card's v[1] is the id, v[2] is skipped, and v[3] to v[16] are stored as values 3 to 16. Here
// value i is i * 1.5, so value 3 is 4.5 and value 16 is 24.
TEST(Sections, GeneralBeamSections) {
    VRXSectionManager sections;
    std::vector<double> card{17, 8, -99};  // count, id 8, v[2] not read
    for (int i = 3; i <= 16; ++i) card.push_back(i * 1.5);
    sections.AddGeneralBeamSection(card);
    const auto beam = sections.GetGeneralBeamSection(8);
    ASSERT_NE(beam, nullptr);
    const double got[] = {beam->GetValue3(),  beam->GetValue4(),  beam->GetValue5(),  beam->GetValue6(),
                          beam->GetValue7(),  beam->GetValue8(),  beam->GetValue9(),  beam->GetValue10(),
                          beam->GetValue11(), beam->GetValue12(), beam->GetValue13(), beam->GetValue14(),
                          beam->GetValue15(), beam->GetValue16()};
    for (int i = 3; i <= 16; ++i) EXPECT_EQ(got[i - 3], i * 1.5) << i;
    EXPECT_EQ(beam->GetId(), 8u);
    EXPECT_EQ(beam->GetName(), "");

    // Sixteen numbers are enough, and value 16 reads 0.0.
    card.pop_back();  // 16 numbers: made, without v[16]
    card[1] = 9;
    sections.AddGeneralBeamSection(card);
    ASSERT_NE(sections.GetGeneralBeamSection(9), nullptr);
    // Value 15 is still read from v[15]: 15 * 1.5 = 22.5.
    EXPECT_EQ(sections.GetGeneralBeamSection(9)->GetValue15(), 15 * 1.5);
    EXPECT_EQ(sections.GetGeneralBeamSection(9)->GetValue16(), 0.0);
    // Fifteen numbers fall short, and id 10 is not made.
    card.pop_back();  // 15 numbers: nothing
    card[1] = 10;
    sections.AddGeneralBeamSection(card);
    EXPECT_EQ(sections.GetGeneralBeamSection(10), nullptr);

    // The card had 15 numbers, and the two pushes bring it back to 17, so v[16] is 2.0.
    card[1] = 8;  // the last card of an id wins
    card.push_back(1.0);
    card.push_back(2.0);
    sections.AddGeneralBeamSection(card);
    EXPECT_EQ(sections.GetGeneralBeamSection(8)->GetValue16(), 2.0);
    // Ids 8 and 9 remain; the second card for 8 replaced the first and did not add an entry.
    EXPECT_EQ(sections.GetGeneralBeamSections().size(), 2u);
}

// An empty manager gives null for any id and empty lists.
TEST(Sections, EmptyManager) {
    VRXSectionManager sections;
    EXPECT_EQ(sections.GetPipeSection(1), nullptr);
    EXPECT_EQ(sections.GetGeneralBeamSection(1), nullptr);
    EXPECT_TRUE(sections.GetPipeSections().empty());
    EXPECT_TRUE(sections.GetGeneralBeamSections().empty());
}

}  // namespace
