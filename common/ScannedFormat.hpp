#pragma once
// The scanned formats of the formatted reads and writes of the runtime.
#include <fem/format.hpp>
#include <fem/str_ref.hpp>

namespace Common {

// The format `fmt` scanned by the runtime's format scanner, ready to be run.
// The tokens of every format met are kept by the address of its text (the
// text is compared too, so that a format built anew in the same place is
// scanned anew): a read or write statement run again and again scans its
// format once.
fem::format::token_loop ScannedFormat(fem::str_cref fmt);

}  // namespace Common
