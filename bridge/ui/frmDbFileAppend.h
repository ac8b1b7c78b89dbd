#pragma once

#include "platform/ui/TDialog.h"

namespace fw {

// "Database Create Options": the target database of a model-to-plan conversion exists;
// Overwrite or Append. Only the two buttons answer: they set overwrite_database and close the
// window. Closing it any other way answers nothing and sets nothing; its caller then copies
// and overwrites nothing.
class frmDbFileAppend : public TDialog {
public:
    enum class Answer { none, overwrite, append };

    explicit frmDbFileAppend(TWindow* parent);
    Answer answer() const { return answer_; }

private:
    void choose(Answer answer);
    Answer answer_ = Answer::none;
};

} // namespace fw
