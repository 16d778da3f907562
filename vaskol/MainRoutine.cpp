// CONTRL: files of the run, the import of the soil description, the profile
// loop with its phases in their fixed order, the status line and the
// end-of-run cleanup.
#include "vaskol/MainRoutine.hpp"

#include "common/Banner.hpp"
#include "common/DeleteTemporaryFiles.hpp"
#include "common/Echo.hpp"
#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/FileReplacement.hpp"
#include "common/InputFileCheck.hpp"
#include "common/InterpolationAndText.hpp"
#include "common/RunTime.hpp"
#include "common/RunWindow.hpp"
#include "vaskol/SoilDataFileWriter.hpp"
#include "vaskol/SoilLayerBuilding.hpp"
#include "vaskol/SoilListing.hpp"
#include "vaskol/UsfosSoilFiles.hpp"

#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>
#include <cstdio>
#include <istream>
#include <stdexcept>
#include <fstream>

namespace vaskol {

namespace {

void Open(VaskolCommon& cmn, int unit, const std::string& file, const char* status) {
    Common::OpenUnit(cmn, unit, file, status, "formatted", cmn.IERR, Common::OpenStatusRule::UnchangedOnSuccess);
}

// Moves `file`, when there is one, to `file` + ".bak" in one rename (an
// older backup is replaced by it); without a file the backup stays as it is,
// so that no run deletes the only copy of a good file. When a directory
// takes the backup name, the file goes to the first free numbered backup
// name (see Common::MoveAside), `keptAs`. False when the file was not moved
// to its backup name (not a regular file, the backup name taken by a
// directory, no permission); `keptAs` then says where it is, "" when it
// stays under its name or was removed.
bool KeepAsBackup(const std::string& file, std::string& keptAs) {
    namespace fs = std::filesystem;
    keptAs.clear();
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (ec || !fs::exists(status)) return true;
    // Unlike the shared rule, which leaves a directory under the name alone,
    // anything but a file or a link under the name ends this run.
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) return false;
    const Common::Aside where = Common::MoveAside(file, &keptAs);
    return where == Common::Aside::None || where == Common::Aside::Backup;
}

// The run log and the listing: moved to their backup names or left as they
// are (no program reads them as a result).
bool KeepAsBackup(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(file + ".bak", ec))) return false;
    std::string keptAs;
    return KeepAsBackup(file, keptAs);
}

// The files of the run that another program reads: each is written beside
// its place under the second name and put in place at a normal end only, so
// that a run that fails leaves none that reads as complete. The earlier
// run's file is moved to its backup name at the start, so that none stands
// under its name for the analysis to take as this run's. The soil data
// file, which the analysis reads first, is moved aside first and put in
// place last.
const Common::WrittenFile kOutputFiles[] = {{"VASKOL.VRX.part", "VASKOL.VRX"},
                                            {"soil_talmo.fem.part", "soil_talmo.fem"},
                                            {"soil_70.fem.part", "soil_70.fem"}};
const char* const kPartialSoilDataFile = "VASKOL.VRX.part";

// The files written beside their places are removed (a run that did not end
// normally, or one that starts).
void RemovePartialFiles() {
    Common::RemoveWritten({std::begin(kOutputFiles), std::end(kOutputFiles)});
}

// The written files under their own names, the soil data file last; false
// (message, IERR) when one cannot be put there: then none is.
bool PutOutputFilesInPlace(VaskolCommon& cmn) {
    std::vector<Common::WrittenFile> files;
    for (auto f = std::rbegin(kOutputFiles); f != std::rend(kOutputFiles); ++f) {
        // USFOS soil files without the materials of a profile are no
        // files of this description: they are left out (named in the run
        // log where the profile was written).
        if (cmn.USFOSNOTWRITTEN && f->file != std::string("VASKOL.VRX")) {
            std::error_code ec;
            std::filesystem::remove(f->written, ec);
            continue;
        }
        files.push_back(*f);
    }
    const std::string failed = Common::PutAllInPlace(files);
    if (failed.empty()) return true;
    if (cmn.IERR == 0) cmn.IERR = 1;
    fem::common_write write(cmn);
    write(cmn.NF18, "(/,' **** SR/CONTRL  FILE ',a,' WRITE PROBLEM  IERR=',i5)"), Common::Text(failed), cmn.IERR;
    return false;
}

// The tab rule of the three inputs (Common::TabColumn): a line that is read
// (not a comment line, none after END) may hold no tab. Throws the message
// naming the line and the column of the first one; the stream is rewound.
void RefuseTabs(std::istream& input) {
    std::string text;
    for (int number = 1; std::getline(input, text); ++number) {
        if (text.compare(0, 3, "END") == 0) break;
        if (number > 1 && !text.empty() && (text[0] == '*' || text[0] == 'C' || text[0] == 'c')) continue;
        if (const int tab = Common::TabColumn(text))
            throw std::runtime_error(" **** VASKOL.INP line " + std::to_string(number) + ": a tab in column " +
                                     std::to_string(tab) + "; a tab is no separator, use blanks");
    }
    input.clear();
    input.seekg(0);
}

// The run log of the earlier run ends with the normal status line. One that
// cannot be read as a file (a pipe or a device would never end the read) is
// not read: it is no log of a normal end.
bool EarlierRunEndedNormally() {
    if (!Common::PresentInputFileProblem("VASKOL.MLG").empty()) return false;
    std::ifstream in("VASKOL.MLG");
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(' ') != std::string::npos) last = line;
    const auto b = last.find_first_not_of(' ');
    const auto e = last.find_last_not_of(' ');
    return b != std::string::npos && last.substr(b, e - b + 1) == "NORMAL EXIT FROM VASKOL";
}

// The run log and the listing of the earlier run: those of a normal end
// become the backups; those of a run that did not end normally are
// replaced, and the backups (of the last normal end) stay. False with the
// file that could not be moved.
bool KeepEarlierRunLog(std::string& blocked) {
    std::error_code ec;
    const bool judged = std::filesystem::exists("VASKOL.MLG", ec);
    const bool normal = judged && EarlierRunEndedNormally();
    for (const char* file : {"VASKOL.MLG", "VASKOL.LIS"}) {
        if (judged && !normal && std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
        if (KeepAsBackup(file)) continue;
        blocked = file;
        return false;
    }
    return true;
}

// The text of a stop to the run log, unless the routine that stopped has
// written it as the last line there already. The run log is closed.
void LogStopText(VaskolCommon& cmn, const std::string& text) {
    if (cmn.NF18 <= 0 || !Common::IsUnitOpen(cmn, cmn.NF18)) {
        if (!text.empty()) std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    const std::string file = Common::UnitFileName(cmn, cmn.NF18);
    Common::CloseUnitChecked(cmn, cmn.NF18);
    if (text.find_first_not_of(' ') == std::string::npos) return;
    std::string last;
    {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (line.find_first_not_of(' ') != std::string::npos) last = line;
    }
    auto trimmed = [](const std::string& t) {
        const auto b = t.find_first_not_of(' ');
        const auto e = t.find_last_not_of(' ');
        return b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
    };
    if (trimmed(last) == trimmed(text)) return;
    std::ofstream out(file, std::ios::app);
    out << '\n' << text << '\n';
}

// The end of a run: the written files closed and checked, the runtime's
// files deleted, the status line, the run log closed.
int EndRun(VaskolCommon& cmn, bool phasesDone) {
    fem::common_write write(cmn);
    bool writesFailed = false;
    auto writeFailure = [&](const char* file) {
        writesFailed = true;
        if (cmn.IERR == 0) cmn.IERR = 1;
        write(cmn.NF18, "(/,' **** SR/CONTRL  FILE ',a,' WRITE PROBLEM  IERR=',i5)"), file, cmn.IERR;
    };
    for (int unit : {cmn.NF14, cmn.NF15, cmn.NF17}) Common::CloseUnit(cmn, unit);
    const bool listing = Common::IsUnitOpen(cmn, cmn.NF16);
    if (!Common::CloseUnitChecked(cmn, cmn.NF16) && listing) writeFailure("VASKOL.LIS");
    const bool talmo = Common::IsUnitOpen(cmn, cmn.NF08);
    if (!Common::CloseUnitChecked(cmn, cmn.NF08) && talmo) writeFailure("soil_talmo.fem");
    const bool usfos = Common::IsUnitOpen(cmn, cmn.NF09);
    if (!Common::CloseUnitChecked(cmn, cmn.NF09) && usfos) writeFailure("soil_70.fem");
    if (cmn.VRXWRITER && !cmn.VRXWRITER->Finish()) writeFailure("VASKOL.VRX");
    bool normal = phasesDone && !writesFailed;
    if (normal && !PutOutputFilesInPlace(cmn)) normal = false;
    if (!normal && cmn.IERR == 0) cmn.IERR = 1;
    if (!normal) RemovePartialFiles();
    if (normal && cmn.USFOSNOTWRITTEN)
        write(cmn.NF18, "(/,' **** WARNING FROM SR/CONTRL : soil_talmo.fem AND soil_70.fem ARE NOT WRITTEN',"
                        "' (SEE THE REASON ABOVE)')");
    std::string status = normal ? "NORMAL EXIT FROM VASKOL" : "ERROR EXIT FROM VASKOL";
    status.resize(50, ' ');
    write(cmn.NF18, "(1x,a)"), Field(status, 50);
    const std::string logFile = Common::UnitFileName(cmn, cmn.NF18);
    if (!Common::CloseUnitChecked(cmn, cmn.NF18)) {
        if (cmn.IERR == 0) cmn.IERR = 1;
        Common::ReportFailedRunLogClose(logFile, "VASKOL", cmn.IERR, normal);
    }
    // Last, so that the runtime's own file of a run log that could not be
    // created goes too.
    DELTMP();
    return cmn.IERR;
}

// The curves of every layer and diameter by their method codes, then the
// modification. False after an error (message written, IERR set).
bool Curves(VaskolCommon& cmn, ICurveRoutines& curves) {
    fem::common_write write(cmn);
    // The three curve kinds in their order: the routine by method code and
    // the messages for a code no routine takes and for a routine's failure.
    struct Kind {
        int LayerCodes::*code;
        bool (ICurveRoutines::*routine)(VaskolCommon&, int, int, int);
        const char* invalid;
        const char* problem;
    };
    static const Kind kinds[3] = {
        {&LayerCodes::PY, &ICurveRoutines::PyCurve, "(/,' **** SR/CONTRL  INVALID P-Y CODE',i5)",
         "(/,' **** SR/CONTRL  P-Y DATA PROBLEM  IERR,LAYER,PILE=',3i5)"},
        {&LayerCodes::TZ, &ICurveRoutines::TzCurve, "(/,' **** SR/CONTRL  INVALID T-Z CODE',i5)",
         "(/,' **** SR/CONTRL  T-Z DATA PROBLEM  IERR,LAYER,PILE=',3i5)"},
        {&LayerCodes::QZ, &ICurveRoutines::QzCurve, "(/,' **** SR/CONTRL  INVALID Q-Z CODE',i5)",
         "(/,' **** SR/CONTRL  Q-Z DATA PROBLEM  IERR,LAYER,PILE=',3i5)"},
    };
    for (int L = 1; L <= cmn.NUMLAY; ++L) {
        for (int d = 1; d <= cmn.NUMDIA; ++d) {
            const LayerCodes codes = cmn.LAYCOD(L);
            for (const Kind& k : kinds) {
                const int code = codes.*k.code;
                if (!(curves.*k.routine)(cmn, L, d, code)) {
                    write(cmn.NF18, k.invalid), code;
                    cmn.IERR = 1;
                    return false;
                }
                if (cmn.IERR != 0) {
                    write(cmn.NF18, k.problem), cmn.IERR, L, d;
                    return false;
                }
            }
        }
    }
    curves.MODIFY(cmn);
    if (cmn.IERR != 0) {
        write(cmn.NF18, "(/,' **** SR/CONTRL  ERROR FROM SR/MODIFY  IERR=',i5)"), cmn.IERR;
        return false;
    }
    write(cmn.NF18, "(' +++++ P-Y / T-Z / Q-Z  DATA CALCULATION FINISHED')");
    return true;
}

// The run log "VASKOL.MLG", after the one of an earlier run went to its
// backup name; IERR set (report on the standard error stream) when it cannot be.
void OpenRunLog(VaskolCommon& cmn) {
    std::string blocked;
    if (KeepEarlierRunLog(blocked)) {
        Open(cmn, cmn.NF18, "VASKOL.MLG", "new");
        if (cmn.IERR != 0) {
            std::fprintf(stderr, " **** SR/CONTRL  FILE VASKOL.MLG OPEN PROBLEM  IERR=%5d\n", cmn.IERR);
            std::fprintf(stderr, " **** SR/CONTRL  THE RUN LOG VASKOL.MLG CANNOT BE WRITTEN IN THE DIRECTORY %s\n",
                         Common::WorkingDirectory().c_str());
        }
    } else {
        cmn.IERR = 1;
        std::fprintf(stderr, " **** SR/CONTRL  FILE %s OF AN EARLIER RUN CANNOT BE MOVED TO %s.bak\n",
                     blocked.c_str(), blocked.c_str());
        std::fprintf(stderr, " **** SR/CONTRL  IN THE DIRECTORY %s\n", Common::WorkingDirectory().c_str());
    }
}

// An earlier output file that could not be moved to its backup name:
// where it is now ("" when it stays under its name or was removed).
struct SetAsideProblem {
    std::string file;
    std::string keptAs;
};

// The earlier run's output files moved to their backup names, before the
// run touches anything else (the run log included): a run that fails at
// any later step leaves none of them under its name for the analysis to
// take as this run's. Every file is set aside, whichever of them could not
// go to its backup name; those are returned.
std::vector<SetAsideProblem> SetAsideEarlierOutputs() {
    RemovePartialFiles();
    std::vector<SetAsideProblem> problems;
    for (const Common::WrittenFile& f : kOutputFiles) {
        std::string keptAs;
        if (!KeepAsBackup(f.file, keptAs)) problems.push_back({f.file, keptAs});
    }
    return problems;
}

// The problems of SetAsideEarlierOutputs in the run log. False when there
// is one (IERR set): the last good files are not where the next run looks
// for them.
bool ReportSetAside(VaskolCommon& cmn, const std::vector<SetAsideProblem>& problems) {
    fem::common_write write(cmn);
    for (const SetAsideProblem& p : problems) {
        cmn.IERR = 1;
        const std::string backup = p.file + ".bak";
        if (p.keptAs.empty()) {
            write(cmn.NF18, "(/,' **** SR/CONTRL  FILE ',a,' OF AN EARLIER RUN CANNOT BE MOVED TO ',a,'  IERR=',i5,/,"
                            "' **** SR/CONTRL  IT STAYS UNDER ITS NAME IN THE DIRECTORY ',a,/,"
                            "' **** SR/CONTRL  IT IS NOT THE RESULT OF THIS RUN: MOVE OR REMOVE THE TWO')"),
                Common::Text(p.file), Common::Text(backup), cmn.IERR, Common::Text(Common::WorkingDirectory());
        } else {
            write(cmn.NF18, "(/,' **** SR/CONTRL  FILE ',a,' OF AN EARLIER RUN CANNOT BE MOVED TO ',a,'  IERR=',i5,/,"
                            "' **** SR/CONTRL  A DIRECTORY STANDS THERE; THE FILE IS KEPT AS ',a,/,"
                            "' **** SR/CONTRL  IN THE DIRECTORY ',a,': MOVE THE DIRECTORY AWAY')"),
                Common::Text(p.file), Common::Text(backup), cmn.IERR, Common::Text(p.keptAs),
                Common::Text(Common::WorkingDirectory());
        }
    }
    return problems.empty();
}

// The input "VASKOL.INP" checked and opened, then the listing and the
// USFOS soil files (these under their partial names). False after an open
// problem (message written, IERR set).
bool OpenFiles(VaskolCommon& cmn) {
    fem::common_write write(cmn);
    if (const std::string problem = Common::PresentInputFileProblem("VASKOL.INP"); !problem.empty()) {
        cmn.IERR = 1;
        write(cmn.NF18, "(/,' **** SR/CONTRL  FILE VASKOL.INP ',a,'  IERR=',i5)"), Common::Text(problem), cmn.IERR;
        return false;
    }
    Open(cmn, cmn.NF14, "VASKOL.INP", "old");
    if (cmn.IERR != 0) {
        write(cmn.NF18, "(/,' **** SR/CONTRL  FILE VASKOL.INP OPEN PROBLEM  IERR=',i5)"), cmn.IERR;
        return false;
    }
    for (auto [unit, file, written] :
         {std::tuple<int, const char*, const char*>{cmn.NF16, "VASKOL.LIS", "VASKOL.LIS"},
          {cmn.NF08, "soil_talmo.fem", "soil_talmo.fem.part"},
          {cmn.NF09, "soil_70.fem", "soil_70.fem.part"}}) {
        Open(cmn, unit, written, "new");
        if (cmn.IERR != 0) {
            write(cmn.NF18, "(/,' **** SR/CONTRL  FILE ',a,' OPEN PROBLEM  IERR=',i5,/,"
                            "' **** SR/CONTRL  IT CANNOT BE WRITTEN IN THE DIRECTORY ',a)"),
                file, cmn.IERR, Common::Text(Common::WorkingDirectory());
            return false;
        }
    }
    // The copy of the input without its comment lines (READGE): a private
    // scratch file, removed at its close.
    if (!Common::OpenInputCopy(cmn, cmn.NF15, cmn.NF18, cmn.IERR)) return false;
    return true;
}

// The soil profiles of "VASKOL.INP" read. False when the file cannot be
// read or is refused (message written, IERR set).
bool ImportProfiles(VaskolCommon& cmn) {
    fem::common_write write(cmn);
    std::ifstream input("VASKOL.INP");
    try {
        if (!input.is_open()) throw std::runtime_error(" **** VASKOL.INP cannot be read");
        RefuseTabs(input);
        cmn.PROFILES.Import(input, "m", "N");
    } catch (const std::exception& e) {
        write(cmn.NF18, "(A)"), Common::Text(e.what());
        cmn.IERR = 1;
        return false;
    }
    return true;
}

}  // namespace

void SetUnitsAndLimits(VaskolCommon& cmn) {
    cmn.NF10 = 10;
    cmn.NF14 = 14;
    cmn.NF15 = 15;
    cmn.NF17 = 17;
    cmn.PI = 4.0 * std::atan(1.0);
    cmn.EPS = 1e-10;
    cmn.MAXTYP = 500;
    cmn.MAXTQZ = 10000;
    // The calculation layers that Tavrin takes from the soil data file: a
    // description of more stops here, not in Tavrin.
    cmn.MAXLAY = 450;
    cmn.MAXDSP = 50;
    cmn.MAXDIA = 50;
    cmn.MAXFRC = 45;
    cmn.MAXPTS = 29;
}

int CONTRL(VaskolCommon& cmn, ICurveRoutines& curves) {
    fem::common_write write(cmn);
    std::string name, title, version, text4, text5, date;
    PRGIDN("Vaskol", name, title, version, text4, text5, date);
    cmn.IERR = 0;
    cmn.NF05 = 5;
    cmn.NF18 = 18;
    // The files of the earlier run that the analysis reads go to their
    // backup names first of all: none stands under its name while this run
    // makes it anew, whichever way the run ends.
    const std::vector<SetAsideProblem> setAside = SetAsideEarlierOutputs();
    OpenRunLog(cmn);
    if (cmn.IERR != 0) {
        // Nothing can be written: the standard error stream has the report,
        // and no file of the runtime's is made for the units.
        for (const SetAsideProblem& p : setAside)
            std::fprintf(stderr, " **** SR/CONTRL  FILE %s OF AN EARLIER RUN CANNOT BE MOVED TO %s.bak%s%s\n",
                         p.file.c_str(), p.file.c_str(), p.keptAs.empty() ? ": IT STAYS UNDER ITS NAME" : ": KEPT AS ",
                         p.keptAs.c_str());
        std::fprintf(stderr, " **** SR/CONTRL  NOTHING WAS WRITTEN: AN EARLIER RUN'S VASKOL.VRX, soil_talmo.fem AND"
                             " soil_70.fem ARE KEPT AS .bak\n"
                             " ERROR EXIT FROM VASKOL\n");
        DELTMP();
        return cmn.IERR;
    }

    cmn.NF16 = 16;
    std::array<int, 6> clock{};
    int status = 0;
    // The start time; its line would go to the listing, which is not open
    // yet: it is written to no file (the listing gets it with its title).
    RUNTIM(cmn, 0, 0, 0, status, clock.data());
    BANNER(cmn, cmn.NF18, name, title, version, date, clock.data());
    write(cmn.NF18, "(/,' +++++ START PROGRAM VASKOL   VERSION = ',a11,a11)"), Field(version, 10), Field(date, 11);
    SetUnitsAndLimits(cmn);

    bool done = false;
    [&] {
        if (!ReportSetAside(cmn, setAside)) return;
        if (!OpenFiles(cmn)) return;

        if (!ImportProfiles(cmn)) return;

        cmn.VRXWRITER = Corvel::VaskolLibrary::IO::VaskolVRXWriter::Create(version, date, kPartialSoilDataFile);
        if (!cmn.VRXWRITER->IsGood()) {
            cmn.IERR = 1;
            write(cmn.NF18, "(/,' **** SR/CONTRL  FILE VASKOL.VRX OPEN PROBLEM  IERR=',i5)"), cmn.IERR;
            // Nothing was written: the open problem is the whole report.
            cmn.VRXWRITER.reset();
            return;
        }

        const int profiles = static_cast<int>(cmn.PROFILES.GetSoilProfiles().size());
        double firstFfact = 0.0, firstLfact = 0.0;
        for (int iprof = 1;; ++iprof) {
            cmn.LAYCOD.clear();
            cmn.ZBOTM.clear();
            cmn.ZLAY.clear();
            READGE(cmn, iprof);
            if (cmn.IERR != 0) {
                write(cmn.NF18, "(/,' **** SR/CONTRL  ERROR FROM SR/READGE  IERR=',i5)"), cmn.IERR;
                return;
            }
            cmn.YPLAT = 1000.0 * cmn.DIAM(cmn.NUMDIA);
            // "VASKOL.VRX" has one unit system: the analysis reads every
            // profile in the units of its own factors.
            if (iprof == 1) {
                firstFfact = cmn.FFACT;
                firstLfact = cmn.LFACT;
            } else if (cmn.FFACT != firstFfact || cmn.LFACT != firstLfact) {
                write(cmn.NF18, "(/,' **** WARNING FROM SR/CONTRL : PROFILE',i4,' FFACT,LFACT =',1p,2e12.4,/,"
                                "' PROFILE   1 FFACT,LFACT =',2e12.4,/,"
                                "' VASKOL.VRX holds profiles written in different units')"),
                    iprof, cmn.FFACT, cmn.LFACT, firstFfact, firstLfact;
            }
            write(cmn.NF18, "(' +++++ INPUT FILE READ , LABEL LINE :',/,1x,a78)"), Field(cmn.TITLE, 78);
            const Profile profile = cmn.PROFILES.GetSoilProfiles()[static_cast<std::size_t>(iprof - 1)];
            cmn.IVERS = profile.GetVersion();
            if (cmn.IVERS == 4)
                write(cmn.NF16, "(' PROGRAM VASKOL   Soil Data Generator for Program TAVRIN',/,/,' VERSION :  ',a11,"
                                "a11)"),
                    Field(version, 10), Field(date, 11);
            else
                write(cmn.NF16, "(' Program VASKOL   Soil Data Generator for Program TAVRIN',/,/,' Version : "
                                "Revision 5 - ',a11,a11)"),
                    Field(version, 10), Field(date, 11);
            RUNTIM(cmn, 1, cmn.NF16, 0, status, clock.data());
            if (cmn.JECHO == 1) ECHO(cmn, cmn.NF14, cmn.NF16, "VASKOL");

            if (cmn.IVERS == 4) {
                BUILD(cmn);
                if (cmn.IERR != 0) {
                    write(cmn.NF18, "(/,' **** SR/CONTRL  ERROR FROM BUILD  IERR=',i5)"), cmn.IERR;
                    return;
                }
            } else {
                BUILD5(cmn, 2);
                if (cmn.IERR != 0) {
                    write(cmn.NF18, "(/,' **** SR/CONTRL  ERROR FROM SR/BUILD5  IERR=',i5)"), cmn.IERR;
                    return;
                }
            }

            const auto& control = profile.GetVaskolInputData().GetControlSection();
            if (control.HasDMData() || control.HasBMData() || control.HasBSData()) {
                if (!curves.CreateMonoPileDataProvider(cmn, profile, cmn.MONOPILE)) {
                    cmn.IERR = 1;
                    return;
                }
            } else {
                cmn.MONOPILE.reset();
            }
            if (cmn.IVERS != 4) {
                curves.R5SOIL(cmn);
                curves.R5AXCAP(cmn);
            }
            if (!Curves(cmn, curves)) return;

            if (cmn.JPRINT > 0) {
                PRINT(cmn, date, version, clock);
                if (cmn.IERR != 0) {
                    write(cmn.NF18, "(/,' **** SR/CONTRL  ERROR FROM SR/PRINT  IERR=',i5)"), cmn.IERR;
                    return;
                }
                write(cmn.NF18, "(' +++++ RESULT FILE VASKOL.LIS HAS BEEN PRINTED')");
            }
            WRTOUT(cmn, iprof);
            if (cmn.IERR != 0) {
                if (cmn.IERR < 0) cmn.IERR = 1;
                return;
            }
            if (cmn.IVERS == 4) {
                write(cmn.NF18, "(' +++++ TAVRIN INPUT FILE VASKOL.VRX HAS BEEN GENERATED',/)");
                break;
            }
            if (cmn.IVERS == 5)
                write(cmn.NF18, "(' +++++ TAVRIN INPUT FILE VASKOL.VRX HAS BEEN GENERATED,','  BORING LABEL= \"',"
                                "a10,'\"')"),
                    Field(cmn.BORLAB, 10);
            if (iprof >= profiles) {
                if (cmn.NUMPIL != 0)
                    write(cmn.NF18, "(/,' Pile node Z-values were used for subdivision of',' main layers',/,"
                                    "' Values were taken from file PILEPLOT.TXT',' with header line:',/,1x,a78,/,"
                                    "' ')"),
                        Field(cmn.PPHEAD, 78);
                break;
            }
        }
        done = true;
    }();
    return EndRun(cmn, done);
}

int RunVaskol() { return RunVaskol(CreateCurveRoutines); }

int RunVaskol(std::unique_ptr<ICurveRoutines> (*makeCurves)()) {
    if (CreateRunWindow(nullptr) == 0) return 1;
    int code = -1;
    {
        std::unique_ptr<VaskolCommon> cmn;
        try {
            cmn = std::make_unique<VaskolCommon>();
            auto curves = makeCurves();
            code = CONTRL(*cmn, *curves);
        } catch (const fem::stop_info& stop) {
            // A stop of a routine: its text goes to the run log, where the
            // routine's own messages stand.
            if (cmn) LogStopText(*cmn, stop.message);
        } catch (const std::exception& e) {
            ReportUnexpectedFailure(cmn.get(), e.what());
        } catch (...) {
            ReportUnexpectedFailure(cmn.get(), "unknown exception");
        }
    }
    // The state has closed its units: the runtime's own files go, whichever
    // way the run ended, and so do the files not put in place.
    DELTMP();
    if (code != 0) RemovePartialFiles();
    return code;
}

void ReportUnexpectedFailure(VaskolCommon* cmn, const char* cause) {
    std::fprintf(stderr, " **** VASKOL : UNEXPECTED FAILURE: %s\n", cause);
    if (cmn == nullptr || cmn->NF18 <= 0 || !Common::IsUnitOpen(*cmn, cmn->NF18)) return;
    try {
        fem::common_write write(*cmn);
        write(cmn->NF18, "(/,' **** VASKOL : UNEXPECTED FAILURE: ',a)"), Common::Text(cause);
        std::string status = "ERROR EXIT FROM VASKOL";
        status.resize(50, ' ');
        write(cmn->NF18, "(1x,a)"), Field(status, 50);
        Common::CloseUnitChecked(*cmn, cmn->NF18);
    } catch (...) {
        // The run log is out of reach: the standard error stream has the cause.
    }
}

}  // namespace vaskol
