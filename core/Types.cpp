#include "core/Types.h"

#include <utility>

namespace orvadel {

Exception::Exception(std::string message) : message_(std::move(message)) {}
const std::string& Exception::Message() const noexcept { return message_; }
const char* Exception::what() const noexcept { return message_.c_str(); }
const char* Exception::ClassName() const noexcept { return "Exception"; }

}  // namespace orvadel
