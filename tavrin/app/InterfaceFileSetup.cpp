#include "tavrin/app/InterfaceFileSetup.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "MurlenNativeAPI.hpp"
#include "common/FemRuntime.hpp"
#include "common/InputFileCheck.hpp"
#include "common/InterpolationAndText.hpp"
#include "common/kobran/VrxReader.hpp"
#include "element_model/DataGroupFeeding.hpp"
#include "element_model/SuperElementModel.hpp"
#include "tavrin/frame/ErrorReports.hpp"
#include "tavrin/input/InterfaceFileCards.hpp"
#include "tavrin/input/SolverLibrary.hpp"
#include "tavrin/input/SuperelementStiffness.hpp"
#include "tavrin/input/SolverReduction.hpp"
#include "tavrin/results/MatrixInterfaceFileWriter.hpp"
#include "tavrin/results/ResultWriters.hpp"
#include "tavrin/solution/Superstructure.hpp"

namespace {

using Corvel::ElementModel::SuperElementModel::ISuperElementModel;

// Card names as the card table of the interface-file reader spells them
// (the given displacements are "BNDISPL").
const std::set<std::string> kKeptCards{"DATE", "IDENT", "BEISTE", "TDLOAD", "AMDDISP", "MGSPRNG", "BNDISPL", "BNLOAD"};

void Report(TavrinCommon& cmn, const std::string& text1, const std::string& text2,
            const std::vector<std::string>& items, const std::vector<int>& values, const std::string& file,
            int status) {
    ERRFAT(cmn, {"OPEMIF"}, text1, text2, items, values, static_cast<int>(items.size()), file, status);
}

// A failure of the solver; `started` false when it was never run (its
// listing "Murlen.lis" is then not written, and `cause` says what was found).
void SolverFailure(TavrinCommon& cmn, const std::string& text, bool started = true, const std::string& cause = "") {
    cmn.IERR = 1;
    Report(cmn, text, started ? "Murlen 10 failed, see Murlen.lis for details." : "Murlen 10 was not started.", {}, {},
           cmn.IFNAME(2, 5), cmn.IERR);
    fem::common_write write(cmn);
    if (!cause.empty()) write(cmn.NF16, "(/,1x,a)"), Common::Text(cause);
    write(cmn.NF16,
          "(/,' If running an old Tavrin analysis with matrix interface file, try force old Murlen by using command "
          "line option /fos.')");
}

struct ReadResult {
    bool ok = false;  // false: the model build failure was reported
    std::vector<IO::Kobran::DataGroup> cards;
    std::unique_ptr<ISuperElementModel> model;
};

int LineValue(std::size_t line) {
    return static_cast<int>(std::min<std::size_t>(line, std::numeric_limits<int>::max()));
}

// The warnings for cards given more than once for one number; a repeated
// block of the matrix that differs from the first would drop a stiffness or
// a load: false after its report.
bool RepeatedCardsAccepted(TavrinCommon& cmn, int k, const std::vector<InterfaceFileCards::RepeatedCard>& repeated,
                           const std::vector<std::size_t>& lines) {
    using Use = InterfaceFileCards::RepeatedCard::Use;
    fem::common_write write(cmn);
    for (const auto& r : repeated) {
        std::string key;
        for (const auto v : r.key) {
            if (!key.empty()) key += ' ';
            key += std::to_string(v);
        }
        std::string at;
        for (const auto i : r.cards) {
            at += ' ';
            at += std::to_string(i < lines.size() ? lines[i] : 0);
        }
        if (r.differ && (r.name == "AMDLOAD" || r.name == "AMDSTIFF")) {
            std::string text = "CARD " + r.name + " " + key + " GIVEN TWICE WITH OTHER VALUES.";
            if (text.size() > 60) text.resize(60);
            cmn.IERR = 1;
            Report(cmn, text, "ONE OF THE BLOCKS WOULD BE DROPPED.", {"LINE NUMBER:", "LINE NUMBER:"},
                   {LineValue(lines.at(r.cards[0])), LineValue(lines.at(r.cards[1]))}, cmn.IFNAME(k, 5), cmn.IERR);
            return false;
        }
        // Which card the model keeps, by its line.
        const std::size_t kept = r.used.front();
        const std::string used =
            r.use == Use::Joined
                ? std::string("THEIR VALUES DIFFER: THE MEMBERS OF ALL OF THEM ARE USED, IN FILE ORDER")
                : "THEIR VALUES DIFFER: THE " + std::string(r.use == Use::Last ? "LAST" : "FIRST") + " OF THEM (LINE " +
                      std::to_string(kept < lines.size() ? lines[kept] : 0) + ") IS USED, THE OTHERS ARE NOT";
        for (int unit : {cmn.NF14, cmn.NF16})
            write(unit, "(/,' WARNING FROM SR/OPEMIF : CARD ',a,' IS GIVEN',i4,' TIMES IN FILE \"',"
                        "a,'\"',/,27x,'ON LINES',a,/,27x,a)"),
                Common::Text(key.empty() ? r.name : r.name + " OF NUMBER " + key), static_cast<int>(std::min<std::size_t>(r.cards.size(), 9999)),
                Common::Text(cmn.IFNAME(k, 5)), Common::Text(at),
                Common::Text(r.differ ? used : std::string("THEY HOLD THE SAME VALUES: ONE OF THEM IS USED"));
    }
    return true;
}

ReadResult ReadInterfaceFile(TavrinCommon& cmn, int k, const std::string& path, bool build) {
    ReadResult r;
    // A file that is there but cannot be read as one (a directory, a device
    // that never ends a read) is named with what is wrong.
    if (const std::string problem = Common::PresentInputFileProblem(path); !problem.empty()) {
        std::string text = "FILE " + path + " " + problem;
        if (text.size() > 80) text.resize(80);
        cmn.IERR = 1;
        Report(cmn, text, "THE INTERFACE FILE CANNOT BE READ.", {}, {}, cmn.IFNAME(k, 5), cmn.IERR);
        return r;
    }
    std::string cause;  // the second line of the report
    std::vector<std::string> items{""};
    std::vector<int> values{0};
    // The card being handed to the model, for the report of a failure
    // (kNoCard: none).
    constexpr std::size_t kNoCard = static_cast<std::size_t>(-1);
    std::size_t card = kNoCard;
    std::vector<std::size_t> lines;
    try {
        IO::Kobran::VrxReader reader;
        reader.RefuseNonFiniteValues();
        reader.Read(path);
        r.cards = reader.GetDataGroups();
        lines = reader.GetCardLines();
        if (const auto fault = InterfaceFileCards::FirstCardFault(r.cards)) {
            card = fault->card;
            cause = "CARD " + InterfaceFileCards::CardName(r.cards[fault->card]) + ": " + fault->text + ".";
            throw std::invalid_argument(cause);
        }
        const auto repeated = InterfaceFileCards::RepeatedCards(r.cards);
        if (!RepeatedCardsAccepted(cmn, k, repeated, lines)) return r;
        auto creator = Corvel::ElementModel::SuperElementModel::MakeSuperElementCreator(kKeptCards);
        for (const std::size_t i : InterfaceFileCards::FeedingOrder(r.cards, repeated)) {
            card = i;
            Corvel::ElementModel::SuperElementModel::AddDataGroupToCreator(r.cards[i], *creator);
        }
        card = kNoCard;
        if (build && !r.cards.empty()) r.model = creator->CreateModel();
        r.ok = true;
    } catch (const IO::Kobran::CardLineError& e) {
        // A line that cannot be read as written: named by its card and line.
        using Problem = IO::Kobran::CardLineError::Problem;
        cause = "CARD " + e.GetCard() +
                (e.GetProblem() == Problem::Layout   ? ": NUMBERS OUTSIDE THE FIELDS OF 16 OR 24 COLUMNS."
                 : e.GetProblem() == Problem::Name ? ": NAME NOT LEFT-ALIGNED IN COLUMNS 1 TO 8."
                                                   : ": VALUE " + e.GetValue() + " IS NOT A FINITE NUMBER.");
        if (cause.size() > 60) cause.resize(60);
        items = {"LINE NUMBER:"};
        values = {static_cast<int>(std::min<std::size_t>(e.GetLine(), std::numeric_limits<int>::max()))};
    } catch (const std::exception& e) {
        // A card the model refused: named by its card and line, with the
        // model's reason.
        if (card != kNoCard) {
            if (cause.empty()) {
                std::string reason = e.what();
                while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
                cause = "CARD " + InterfaceFileCards::CardName(r.cards[card]) + ": " + reason;
            }
            if (cause.size() > 60) cause.resize(60);
            items = {"LINE NUMBER:"};
            values = {LineValue(card < lines.size() ? lines[card] : 0)};
        }
    } catch (...) {
    }
    if (!r.ok) {
        // The run ends here: the report is an error.
        if (cmn.IERR == 0) cmn.IERR = -1;
        std::string text = "Failed to build model representation from file " + path + ". Please verify that model is ok.";
        if (text.size() > 80) text.resize(80);
        Report(cmn, text, cause, items, values, cmn.IFNAME(k, 5), cmn.IERR);
    }
    return r;
}

int PositionValue(std::uint64_t v) {
    return static_cast<int>(std::min<std::uint64_t>(v, static_cast<std::uint64_t>(std::numeric_limits<int>::max())));
}

// The superelement's stiffness as the analysis reads it: symmetric and
// without a direction of negative energy, or the run ends here, named by
// the freedom. `energy` receives the share of the energy of each rigid-body
// motion (RigidBodyForceWarnings).
bool SuperelementAccepted(TavrinCommon& cmn, const Corvel::ElementModel::SuperElementModel::IMatrixElement& element,
                          std::array<double, 6>& energy) {
    energy.fill(0.0);
    const auto data = element.GetMatrixData();
    if (!data) return true;  // reported where the blocks are asked for
    SuperelementStiffness::Blocks blocks;
    for (const auto& key : data->GetStiffnessKeys()) blocks[{key.first, key.second}] = data->GetStiffness(key);
    std::vector<std::array<double, 3>> coordinates;
    for (const auto& x : element.GetNodeCoordinates()) coordinates.push_back({x[0], x[1], x[2]});
    const auto matrix = SuperelementStiffness::Assemble(blocks, coordinates.size());
    fem::common_write write(cmn);
    if (const auto refusal = SuperelementStiffness::FirstRefusal(matrix)) {
        using Kind = SuperelementStiffness::Refusal::Kind;
        cmn.IERR = 1;
        std::vector<std::string> items{"NODE (POSITION IN THE SUPERELEMENT):", "FREEDOM (1-3 X Y Z, 4-6 ROTATIONS):"};
        std::vector<int> values{PositionValue(refusal->at.node), refusal->at.freedom};
        if (refusal->kind == Kind::NotSymmetric) {
            items.insert(items.end(), {"OTHER NODE:", "ITS FREEDOM:"});
            values.insert(values.end(), {PositionValue(refusal->other.node), refusal->other.freedom});
            Report(cmn, "THE SUPERELEMENT STIFFNESS (AMDSTIFF) IS NOT SYMMETRIC.",
                   "THE ENTRIES OF THE TWO FREEDOMS DIFFER.", items, values, cmn.IFNAME(1, 5), cmn.IERR);
            for (int unit : {cmn.NF14, cmn.NF16})
                write(unit, "(19x,'ENTRIES:',1p,2e16.8,/,19x,'DIFFERENCE OVER THE DIAGONAL TERMS:',e12.4)"),
                    refusal->entry, refusal->mirror, refusal->value;
        } else {
            Report(cmn, "THE SUPERELEMENT STIFFNESS (AMDSTIFF) HAS A MOTION OF NEGATIVE ENERGY.",
                   "ARE ITS BLOCKS WRITTEN AS READ (SEE THE REFERENCE)?", items, values, cmn.IFNAME(1, 5), cmn.IERR);
            for (int unit : {cmn.NF14, cmn.NF16})
                write(unit, "(19x,'LOWEST EIGENVALUE, UNIT DIAGONAL:',1p,e12.4)"), refusal->value;
        }
        return false;
    }
    energy = SuperelementStiffness::RigidBodyEnergy(matrix, coordinates);
    return true;
}

// A warning for each rigid-body motion of the superelement that costs force.
void RigidBodyForceWarnings(TavrinCommon& cmn, const std::array<double, 6>& energy) {
    fem::common_write write(cmn);
    static const char* const kMotions[6] = {"TRANSLATION ALONG X", "TRANSLATION ALONG Y", "TRANSLATION ALONG Z",
                                            "ROTATION ABOUT X",    "ROTATION ABOUT Y",    "ROTATION ABOUT Z"};
    for (std::size_t m = 0; m < 6; ++m) {
        if (!(energy[m] > SuperelementStiffness::kRigidBodyLimit)) continue;
        write(cmn.NF16, "(/,' WARNING FROM SR/OPEMIF : THE SUPERELEMENT OF \"',a,'\" IS NOT FREE OF FORCE',/,27x,"
                        "'UNDER A RIGID-BODY ',a,' (ENERGY',1p,e10.2,' OF ITS FREEDOMS'' OWN)')"),
            Common::Text(cmn.IFNAME(1, 5)), Common::Text(kMotions[m]), energy[m];
    }
}

// Warnings in the run log for the parts of the files that are kept but not used.
void WarnUnused(TavrinCommon& cmn, const std::vector<IO::Kobran::DataGroup>& cards, int k) {
    fem::common_write write(cmn);
    bool given = false;
    for (const auto& card : cards) {
        const std::string name = card.GetName().substr(0, card.GetName().find_last_not_of(" \t") + 1);
        if (k == 2 && (name == "MGSPRNG" || name == "BNLOAD" || name == "BNDISPL")) given = true;
    }
    if (given) {
        write(cmn.NF16, "(/,' WARNING FROM SR/OPEMIF : THE PILE INPUT INTERFACE FILE HOLDS GIVEN SPRINGS, LOADS',"
                        "' OR DISPLACEMENTS',/,' (MGSPRNG, BNLOAD, BNDISPL). THEY ARE NOT APPLIED.')");
    }
}

// A warning in the run log for each AMATRIX card of the matrix interface
// file that the writer copies unchanged, having no usable entry layout.
void WarnUnusableAmatrix(TavrinCommon& cmn, const std::vector<IO::Kobran::DataGroup>& cards) {
    fem::common_write write(cmn);
    for (const auto& card : cards) {
        if (Common::Trim(card.GetName(), " \t") != "AMATRIX") continue;
        bool usable = false;
        Print::MatrixInterfaceFileWriter::EnsureDisplacementEntry(card.GetNumbers(), usable);
        if (!usable) {
            write(cmn.NF16, "(/,' WARNING FROM SR/OPEMIF : AN AMATRIX CARD OF THE MATRIX INTERFACE FILE HAS NO',"
                            "' USABLE ENTRY LAYOUT.',/,' IT IS COPIED UNCHANGED.')");
        }
    }
}

}  // namespace

std::string InterfaceFilePath(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void OPEMIF(TavrinCommon& cmn, Tavrin::Fixed<TavrinCommon::flag, 2>& IFUSED, Tavrin::Fixed2<std::string, 2, 5>& IFNAME,
            Tavrin::Fixed<int, 2>&, int& NF16, int runMode, int& IERR) {
    if (IFUSED(1) == 0 && IFUSED(2) == 0) return;
    IERR = 0;
    fem::common_write write(cmn);

    int mode = runMode;
    if (mode != 1 && cmn.JACK == 1) {
        if (IFUSED(2) == 0) {
            // The solver reduces the structure model of the pile input
            // interface file, which is not read when "PILE.07" gives the piles.
            write(NF16, "(/,' **** SR/OPEMIF : PILE DATA FROM \"PILE.07\": THE SUPERSTRUCTURE IS TAKEN FROM',"
                        "' THE MATRIX INTERFACE FILE')");
            mode = 1;
        } else if (const std::string shortfall = MurlenInProcessModeShortfall(); !shortfall.empty()) {
            // Taken as designed, and said: the run goes on as in run mode 1.
            write(NF16, "(/,' WARNING FROM SR/OPEMIF : RUN MODE',i2,' WITHOUT A SOLVER THAT CAN RUN IN THE',"
                        "' ANALYSIS:',/,1x,a,/,' THE SUPERSTRUCTURE IS TAKEN FROM THE MATRIX INTERFACE FILE',"
                        "' (AS IN RUN MODE 1).')"),
                runMode, Common::Text(shortfall);
            mode = 1;
        } else {
            const std::string failure = LoadMurlenLibrary();
            if (!failure.empty()) {
                SolverFailure(cmn, failure, false, MurlenLibraryLoadFailure());
                return;
            }
        }
    }

    std::optional<std::vector<IO::Kobran::DataGroup>> matrixCards;
    std::string matrixPath;
    std::optional<std::size_t> matrixNodes;  // of the matrix element, when the file is to be rewritten
    std::array<double, 6> rigidBodyEnergy{};
    for (int k = 1; k <= 2; ++k) {
        if (IFUSED(k) == 0) continue;
        const std::string path = InterfaceFilePath(IFNAME(k, 1) + IFNAME(k, 2) + IFNAME(k, 4));
        const bool keep = k == 2 || mode == 1;
        ReadResult r = ReadInterfaceFile(cmn, k, path, keep);
        if (!r.ok) return;
        WarnUnused(cmn, r.cards, k);
        if (k == 2) {
            if (!r.model) {
                IERR = 29;
                Report(cmn, "NOT POSSIBLE TO OPEN PILE INPUT INTERFACE FILE.", " ",
                       {"'MD-file' NUMBER (INTERNAL) BEING OPENED:"}, {2}, IFNAME(2, 5), IERR);
                return;
            }
            cmn.PILMODEL = std::move(r.model);
            continue;
        }
        if (mode != 1) continue;  // read, and nothing of it kept
        if (!r.model) {
            const std::string format = IFNAME(1, 3);
            if (format == "UNFORMATTED" || format == "KOBRAN") {
                // Read by the formatted reader whatever the keyword: a file
                // that gives no cards is no model.
                std::string text = "Failed to build model representation from file " + path +
                                   ". Please verify that model is ok.";
                if (text.size() > 80) text.resize(80);
                Report(cmn, text, "", {""}, {0}, IFNAME(1, 5), IERR);
                return;
            }
            cmn.MIFMODEL.reset();
            IERR = 29;
            continue;
        }
        cmn.MIFMODEL = std::move(r.model);
        const auto provider = cmn.MIFMODEL->GetElementProvider();
        const auto ids = provider->GetMatrixElementIds();
        const auto element = ids.empty() ? nullptr : provider->GetMatrixElement(ids.front());
        if (!element) {
            Report(cmn, "NO STIFFNESS MATRIX ELEMENT (TYPE 70) FOUND.",
                   "STRUCT. WHEN READING FROM MATRIX INTERFACE FILE.", {}, {}, IFNAME(1, 5), IERR);
            return;
        }
        if (!SuperelementAccepted(cmn, *element, rigidBodyEnergy)) return;
        // The file is rewritten only once both files were read and it holds
        // the matrix.
        matrixCards = std::move(r.cards);
        matrixPath = path;
        matrixNodes = element->GetNodes().size();
    }

    if (matrixNodes) {
        Print::IMatrixInterfaceFileWriter* writer = nullptr;
        try {
            writer = &Print::ResultWriters::Of(cmn).OpenMatrixInterfaceFile(*matrixCards, matrixPath);
        } catch (const std::exception&) {
            IERR = 1;
            Report(cmn, "THE MATRIX INTERFACE FILE CANNOT BE REWRITTEN. THE FILE IS KEPT AS IT WAS.",
                   "NO DISPLACEMENT RECORDS CAN BE WRITTEN.", {}, {}, IFNAME(1, 5), IERR);
            return;
        }
        WarnUnusableAmatrix(cmn, *matrixCards);
        if (writer->HadDisplacementCards()) {
            ERRWRN(cmn, {"OPEMIF"}, "DISPLACEMENT RECORDS EXIST ALREADY ON MATR. INTERF.",
                   "FILE. THEY ARE DELETED BEFORE NEW ARE WRITTEN.", {}, {}, 0, IFNAME(1, 5), 0);
            IERR = 0;
        }
        writer->WriteDisplacementHeader(cmn.NUMVEC, static_cast<std::int64_t>(*matrixNodes));
    }

    if (mode != 1 && cmn.JACK == 1) {
        if (mode == 2 && !WriteMurlenCommandFile(IFNAME(2, 1))) {
            SolverFailure(cmn, "The solver command file murlen.inp cannot be written", false);
            return;
        }
        cmn.SCHUR = Corvel::Murlen::API::MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr);
        if (!cmn.SCHUR) {
            SolverFailure(cmn, "Initialization of Murlen failed");
            return;
        }
        // The interface equations and the load vectors take the
        // superstructure from the solver's superelement.
        cmn.SUPERSTRUCTURE = InterfaceEquations::MakeSolverSuperstructure(cmn);
    }
    if (cmn.JACK == 1) {
        if (mode == 1) {
            write(NF16, "(/,' SUPERSTRUCTURE ROUTE : THE SUPERELEMENT OF THE MATRIX INTERFACE FILE',/,1x,a)"),
                Common::Text(InterfaceFilePath(IFNAME(1, 1) + IFNAME(1, 2) + IFNAME(1, 4)));
        } else {
            write(NF16, "(/,' SUPERSTRUCTURE ROUTE : REDUCED BY THE SOLVER IN THE ANALYSIS (RUN MODE',i2,')')"),
                mode;
        }
    }
    // After the route: the superelement that the run takes.
    if (matrixNodes) RigidBodyForceWarnings(cmn, rigidBodyEnergy);
}
