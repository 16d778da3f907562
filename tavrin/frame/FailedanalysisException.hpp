#pragma once
// The failure that ends a Tavrin run whose error flag is set. The end report
// raises it after the cleanup; the entry point turns it into exit code 1.
#include <exception>

namespace Common {

class FailedanalysisException : public std::exception {
public:
    ~FailedanalysisException() override = default;
    const char* what() const noexcept override { return "The analysis failed"; }
};

}  // namespace Common
