#pragma once
// Message boxes. Caption and text are the game's CP932 bytes; the
// implementations convert them at this edge.

#include <string>
#include <string_view>
#include <vector>

namespace kwal::platform {

enum class MessageBoxKind {
  kYesNoQuestion,  // Yes and No, question icon, No is the default button
  kWarning,        // OK, warning icon
  kError,          // OK, error icon
};

enum class MessageBoxAnswer { kOk, kYes, kNo };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual MessageBoxAnswer Show(std::string_view caption, std::string_view text, MessageBoxKind kind) = 0;
};

// For runs without a display and for tests: writes each box to the log,
// remembers it and gives a fixed answer to questions, Yes unless set
// otherwise.
class HeadlessMessageBoxes final : public MessageBoxes {
 public:
  struct Shown {
    std::string caption;  // CP932, as passed
    std::string text;     // CP932, as passed
    MessageBoxKind kind;
  };

  MessageBoxAnswer Show(std::string_view caption, std::string_view text, MessageBoxKind kind) override;

  void set_question_answer(MessageBoxAnswer answer) { question_answer_ = answer; }
  const std::vector<Shown>& shown() const { return shown_; }

 private:
  MessageBoxAnswer question_answer_ = MessageBoxAnswer::kYes;
  std::vector<Shown> shown_;
};

}  // namespace kwal::platform
