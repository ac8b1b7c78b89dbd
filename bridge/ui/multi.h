#pragma once

#include "platform/ui/TDialog.h"

#include <span>
#include <string>
#include <vector>

namespace fw {

// "Select Scenario": the list chooser of the model-to-plan conversion. The caller sets the
// headline, the request and the names, runs it modally and reads the choice. OK (or a double
// click) takes the selected name; Cancel, and the close box, ask whether to abandon the
// conversion: Yes abandons it, No returns to the list. The window ends only with a choice or
// with the conversion abandoned.
class multi : public TDialog {
public:
    explicit multi(TWindow* parent);
    void set_texts(std::string headline, std::string request, std::span<const std::string> names);
    bool EvInitDialog() override;

    bool abandoned() const { return abandoned_; }
    // The name taken; empty while none was.
    const std::string& chosen() const { return chosen_; }

private:
    void ok();
    void cancel();

    std::string headline_;
    std::string request_;
    std::vector<std::string> names_;
    std::string chosen_;
    bool abandoned_ = false;
};

} // namespace fw
