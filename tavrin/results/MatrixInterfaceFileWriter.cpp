#include "tavrin/results/MatrixInterfaceFileWriter.hpp"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include "common/Banner.hpp"
#include "common/InterpolationAndText.hpp"
#include "common/kobran/CardWriter.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/FileReplacement.hpp"

namespace Print {

namespace {

std::string Trimmed(const std::string& name) { return Common::Trim(name, " \t"); }

long RoundHalfAway(double v) { return std::lround(v); }

// The part of a DATE card's program line that names the program ("PROGRAM:"
// up to "VERSION:").
std::string ProgramField(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const auto at = line.find("PROGRAM:");
        if (at == std::string::npos) continue;
        return line.substr(at, line.find("VERSION:", at) - at);
    }
    return std::string();
}

}  // namespace

MatrixInterfaceFileWriter::MatrixInterfaceFileWriter(const std::vector<IO::Kobran::DataGroup>& cards,
                                                     const std::string& fileName)
    : fileName_(fileName), newName_(fileName + ".new"), cards_(cards) {
    // The new file is written beside the earlier one, which keeps its name
    // until the new one is complete.
    stream_ = CreateOutputStream();
    stream_->open(newName_, std::ios::out | std::ios::trunc);
    if (!stream_->is_open()) throw std::runtime_error("The matrix interface file " + fileName_ + " cannot be written");
    CopyInputCards();
}

MatrixInterfaceFileWriter::~MatrixInterfaceFileWriter() {
    WriteFormatCard("FORMAT16");
    for (; next_ < cards_.size(); ++next_) {
        const auto& card = cards_[next_];
        Write(card.GetName(), card.GetValues(), 8, card.GetTextLines());
    }
    stream_->flush();
    bool written = stream_->good();
    stream_->close();
    written = written && !stream_->fail();
    stream_.reset();
    std::error_code ec;
    if (!written) {
        std::filesystem::rename(newName_, fileName_ + ".failed", ec);
        std::cerr << "ERROR: the matrix interface file " << fileName_
                  << " could not be written; the earlier file is kept under its name\n";
        Common::NoteFailedWrite(fileName_);
        return;
    }
    if (!endedNormally_ && announcedVectors_ >= 0 &&
        static_cast<std::int64_t>(writtenVectors_.size()) < announcedVectors_) {
        // The run did not reach the results of every load vector it
        // announced: the earlier file stays as it was.
        std::filesystem::remove(newName_, ec);
        return;
    }
    ReplaceEarlierFile();
}

void MatrixInterfaceFileWriter::ReplaceEarlierFile() {
    // The earlier file is linked (or copied) as ".bak" first and the new one
    // renamed over it, so that a complete matrix file stands under the name
    // at every instant, whenever the run is stopped.
    const Common::Placement placed = Common::PutInPlace(newName_, fileName_);
    if (placed == Common::Placement::BackupFailed) {
        std::cerr << "ERROR: the matrix interface file " << fileName_ << " cannot be kept as " << fileName_
                  << ".bak; it is left as it was and the new file is " << newName_ << "\n";
        Common::NoteFailedWrite(fileName_);
        return;
    }
    if (placed == Common::Placement::RenameFailed) {
        std::cerr << "ERROR: the matrix interface file " << fileName_
                  << " cannot be replaced; the earlier file is kept under its name and the new file is " << newName_
                  << "\n";
        Common::NoteFailedWrite(fileName_);
    }
}

void MatrixInterfaceFileWriter::Write(const std::string& name, const std::vector<double>& values, int precision,
                                      const std::vector<std::string>& lines) {
    WriteCard(*stream_, name, values, precision);
    for (const auto& line : lines) *stream_ << line << '\n';
}

void MatrixInterfaceFileWriter::WriteFormatCard(const std::string& name) {
    // The card name, then the two values 2.00 and 16.80 (24.16) in fields of 16.
    if (name == "FORMAT16") {
        *stream_ << "FORMAT16" << "            2.00           16.80" << '\n';
        precision_ = 8;
    } else {
        *stream_ << "FORMAT24" << "            2.00           24.16" << '\n';
        precision_ = 16;
    }
}

namespace {

std::shared_ptr<IO::Kobran::DGDATE> OwnDateCard() {
    std::string name, title, version, blank1, blank2, date;
    PRGIDN("Tavrin", name, title, version, blank1, blank2, date);
    return IO::Kobran::MakeDateGroup(name, version, date);
}

}  // namespace

void MatrixInterfaceFileWriter::WriteDateCard() {
    const auto card = OwnDateCard();
    Write(card->GetName(), card->GetNumbers(), 8, card->GetTextLines());
}

std::vector<double> MatrixInterfaceFileWriter::EnsureDisplacementEntry(const std::vector<double>& numbers,
                                                                       bool& usable) {
    usable = false;
    if (numbers.size() < 5) return numbers;
    // Compared in real arithmetic first, so that nothing wraps.
    if (!(numbers[0] >= 7.5 && numbers[0] < 1.0e6) || !(numbers[4] >= 0.5 && numbers[4] < 1.0e6)) return numbers;
    const long c = RoundHalfAway(numbers[0]);
    const long d = RoundHalfAway(numbers[4]);
    usable = true;
    const long n = (c - 8) / d;
    for (long k = 1; k <= n; ++k) {
        const std::size_t at = static_cast<std::size_t>(8 + d * (k - 1));  // value 9 + d(k-1), from 0
        if (at < numbers.size()) {
            const double first = numbers[at];
            if (first >= 4.5 && first < 5.5) return numbers;
        }
    }
    std::vector<double> amended = numbers;
    amended.resize(static_cast<std::size_t>(c + d), 0.0);
    amended[0] = static_cast<double>(c + d);
    const std::size_t entry = static_cast<std::size_t>(8 + d * n);
    amended[entry] = 5.0;
    if (entry + 1 < amended.size()) amended[entry + 1] = 1.0;
    return amended;
}

void MatrixInterfaceFileWriter::CopyInputCards() {
    if (cards_.empty()) WriteDateCard();
    // A file that an earlier run rewrote holds that run's DATE card and its
    // displacement records between their FORMAT24 and FORMAT16 cards: each
    // is replaced, not copied, so that a rerun's file is the first run's but
    // for the date.
    const std::string ownProgram = ProgramField(OwnDateCard()->GetTextLines());
    std::string previous;  // the name of the card before
    while (next_ < cards_.size()) {
        IO::Kobran::DataGroup& card = cards_[next_];
        const std::string name = Trimmed(card.GetName());
        if (name == "IEND") break;
        if (name == "FORMAT16" || name == "FORMAT24") {
            ++next_;
            if (previous != "AMDDISP") {
                WriteFormatCard(name);
                previous = name;
            }
            continue;
        }
        previous = name;
        if (name == "DATE" && ProgramField(card.GetTextLines()) == ownProgram) {
            ++next_;
            if (next_ >= cards_.size() || Trimmed(cards_[next_].GetName()) != "DATE") WriteDateCard();
            continue;
        }
        if (name == "AMDDISP") {
            ++next_;
            hadDisplacementCards_ = true;
            continue;
        }
        if (name == "AMATRIX") {
            bool usable = false;
            auto numbers = EnsureDisplacementEntry(card.GetNumbers(), usable);
            if (usable) card.SetNumbers(numbers);  // else copied unchanged
        }
        ++next_;
        Write(card.GetName(), card.GetValues(), precision_, card.GetTextLines());
        if (name == "DATE" && (next_ >= cards_.size() || Trimmed(cards_[next_].GetName()) != "DATE")) {
            WriteDateCard();
        }
    }
}

void MatrixInterfaceFileWriter::WriteDisplacementHeader(std::int64_t numberOfLoadVectors, std::int64_t numberOfNodes) {
    WriteCard(*stream_, "AMDDISP ",
              {-6.0, 203.0, 1.0, static_cast<double>(numberOfNodes), static_cast<double>(numberOfLoadVectors),
               24.1599998},
              8);
    WriteFormatCard("FORMAT24");
    announcedVectors_ = numberOfLoadVectors;
}

void MatrixInterfaceFileWriter::WriteDisplacementCard(const std::vector<double>& values) {
    WriteCard(*stream_, "AMDDISP ", values, precision_);
    // Value 4 of a displacement record is its load vector.
    if (values.size() > 3 && std::isfinite(values[3])) writtenVectors_.insert(std::llround(values[3]));
}

}  // namespace Print
