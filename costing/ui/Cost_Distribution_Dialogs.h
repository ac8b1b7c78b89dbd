#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Cost_Distribution_Dialogs_Ids.h"

#include <string>
#include <vector>

// One number a distribution dialog edits: the edit, the caller's value and whether zero is
// accepted.
struct Cost_Field {
    int edit_id;
    double* value;
    bool allow_zero;
};

// The parameters of one distribution: each edit shows its value in fixed rendering; OK checks
// the texts in order and overwrites the caller's values only when every check passed. A
// refusal shows its message (caption "Info") and keeps the dialog open.
class Cost_Distribution_Dialog : public TDialog {
public:
    Cost_Distribution_Dialog(TWindow* parent, int resource_id, const char* caption,
                             std::vector<Cost_Field> fields, unsigned help_topic, bool check_all,
                             bool compare_limits);

    bool EvInitDialog() override;
    void CmOk() override;

    static constexpr const char* limits_message =
        "The upper limit must be greater that the lower limit.";

private:
    std::string caption_;
    std::vector<Cost_Field> fields_;
    // Every field is checked even after a refusal (one message each).
    bool check_all_;
    // The first field (upper limit) must be greater than the second (lower limit).
    bool compare_limits_;
};

class Constant_Dialog : public Cost_Distribution_Dialog {
public:
    static constexpr int kResourceId = constant_ids::kResourceId;
    Constant_Dialog(double& value, TWindow* parent, const char* caption);
};

class Normal_Dialog : public Cost_Distribution_Dialog {
public:
    static constexpr int kResourceId = normal_ids::kResourceId;
    Normal_Dialog(double& std_dev, double& mean, double& minimum, double& maximum, TWindow* parent,
                  const char* caption);
};

class Triangle_Dialog : public Cost_Distribution_Dialog {
public:
    static constexpr int kResourceId = triangle_ids::kResourceId;
    Triangle_Dialog(double& upper, double& lower, double& mode, TWindow* parent,
                    const char* caption);
};

class Uniform_Dialog : public Cost_Distribution_Dialog {
public:
    static constexpr int kResourceId = uniform_ids::kResourceId;
    Uniform_Dialog(double& upper, double& lower, TWindow* parent, const char* caption);
};

class Exp_Dialog : public Cost_Distribution_Dialog {
public:
    static constexpr int kResourceId = exp_ids::kResourceId;
    Exp_Dialog(double& lambda, double& minimum, double& maximum, TWindow* parent,
               const char* caption);
};
