// Input whose one read comes with Ctrl+C: it gives text, as when the user
// presses Ctrl+C while the answer is already on its way, or, when text is
// empty, it is broken off as a read is by the signal.
#pragma once

#include <streambuf>
#include <string>
#include <utility>

#include "headless/headless_platform.h"

namespace varnel::testing {

class InterruptedInput : public std::streambuf {
 public:
  explicit InterruptedInput(std::string text) : text_(std::move(text)) {}

 protected:
  int_type underflow() override {
    if (gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (read_) return traits_type::eof();
    read_ = true;
    HeadlessPlatform::RequestInterrupt();
    if (text_.empty()) return traits_type::eof();
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string text_;
  bool read_ = false;
};

}  // namespace varnel::testing
