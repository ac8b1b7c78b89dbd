/*
 * Checks the five dialogs that edit the arguments of a distribution: what they accept, which
 * message a refusal brings, and that the caller's numbers change only when OK goes through. Four
 * numbers stand for the caller's variables, and each dialog is bound to the first few of them. One
 * table drives the cases; for each, a script types into the fields, presses OK and, after a
 * refusal, cancels. A separate test looks at the caption and at how numbers are written.
 */
#include "costing/ui/Cost_Distribution_Dialogs.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Ui_Helpers.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* not_positive = "Value cannot be less than or equal to zero.";
constexpr const char* non_numeric = "A non-numeric character was found in the new value.";
constexpr const char* empty = "Value field cannot be empty.";

struct Typed {
    int id;
    const char* text;
};

// One round with a dialog. Fields that are not typed into keep the text made from the start
// values, so those take part in the checks as well.
struct Case {
    const char* name;
    int kind; // 0 constant, 1 normal, 2 triangle, 3 uniform, 4 exponential
    std::vector<Typed> typed;
    std::vector<std::string> messages; // in order; none: the dialog closes with OK
    std::array<double, 4> stored;      // the caller's values afterwards
};

// The dialogs write through references into v, so the array must outlive the dialog. The slots
// mean different things by kind: the normal takes deviation, mean, minimum and maximum, while the
// triangle and the uniform take the upper limit before the lower one.
std::unique_ptr<TDialog> make_dialog(int kind, std::array<double, 4>& v) {
    switch (kind) {
    case 0:
        return std::make_unique<Constant_Dialog>(v[0], nullptr, "Time Constant");
    case 1:
        return std::make_unique<Normal_Dialog>(v[0], v[1], v[2], v[3], nullptr, "Normal");
    case 2:
        return std::make_unique<Triangle_Dialog>(v[0], v[1], v[2], nullptr, "Triangle");
    case 3:
        return std::make_unique<Uniform_Dialog>(v[0], v[1], nullptr, "Uniform");
    default:
        return std::make_unique<Exp_Dialog>(v[0], v[1], v[2], nullptr, "Exponential");
    }
}

TEST(Cost_Distribution_Dialogs, ChecksInOrderAndStoreOnlyWhenAllPass) {
    // Four different numbers, so that a value stored in the wrong slot can't go unnoticed. The
    // upper limit in slot 0 is above the lower one in slot 1, which lets an untouched pair pass.
    const std::array<double, 4> start = {5, 4, 3, 2};
    // The normal stops at its first bad field and shows one message for two bad texts, while the
    // exponential goes through all its fields and shows three. Limits must differ: upper 1 with
    // lower 1 is refused like 2 with 3. "7.5.1" passes the character check and is read up to its
    // second point, as 7.5.
    const Case cases[] = {
        {"constant zero allowed", 0, {{582, "0"}}, {}, {0, 4, 3, 2}},
        {"constant minus refused", 0, {{582, "-1"}}, {non_numeric}, start},
        {"normal std dev zero refused first", 1, {{794, "0"}, {795, "x"}}, {not_positive}, start},
        {"normal minimum zero allowed", 1, {{779, "0"}, {785, "12.5"}}, {}, {5, 4, 0, 12.5}},
        {"normal maximum blank", 1, {{785, ""}}, {empty}, start},
        {"triangle limits compared",
         2,
         {{797, "1"}, {798, "1"}},
         {Cost_Distribution_Dialog::limits_message},
         start},
        {"triangle lower zero", 2, {{798, "0"}, {796, "9"}}, {}, {5, 0, 9, 2}},
        {"uniform upper below lower",
         3,
         {{797, "2"}, {798, "3"}},
         {Cost_Distribution_Dialog::limits_message},
         start},
        {"uniform several points", 3, {{797, "7.5.1"}}, {}, {7.5, 4, 3, 2}},
        {"exponential every field checked",
         4,
         {{799, "0"}, {779, "-1"}, {785, "1e3"}},
         {not_positive, non_numeric, non_numeric},
         start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> failures;
        // A new driver and list for each case keep a leftover script or message from spilling into
        // the next one. The list is declared first because the driver's callback refers to it.
        Script_Ui_Driver driver([&failures](const std::string& f) { failures.push_back(f); });
        std::array<double, 4> values = start;
        // Relies on the five resource ids following one another in the order of the kinds,
        // starting at the constant dialog.
        driver.script(Constant_Dialog::kResourceId + c.kind, [&c](Dialog_Player& p) {
            for (const Typed& t : c.typed) {
                p.type(t.id, t.text);
            }
            for (const std::string& m : c.messages) {
                p.expect_message(m, IDOK);
            }
            p.click(IDOK);
            // A refused OK leaves the dialog open, so the script has to cancel it or the run would
            // not end. The caller's numbers must then still be the start values.
            if (!c.messages.empty()) {
                EXPECT_FALSE(p.dialog().IsEnded());
                p.click(IDCANCEL);
            }
        });
        const int result = run_and_delete_dialog(make_dialog(c.kind, values));
        EXPECT_EQ(result, c.messages.empty() ? IDOK : IDCANCEL);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(values[i], c.stored[i]) << i;
        }
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
}

TEST(Cost_Distribution_Dialogs, ShowsCallerCaptionAndFixedValues) {
    std::vector<std::string> failures;
    Script_Ui_Driver driver([&failures](const std::string& f) { failures.push_back(f); });
    // The large maximum shows that fields are written with six decimals and never with an
    // exponent.
    double sd = 2, mean = 10, low = 0, high = 100000000;
    driver.script(Normal_Dialog::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Time Distribution");
        EXPECT_EQ(d.GetDlgItemText(794), "2.000000");
        EXPECT_EQ(d.GetDlgItemText(795), "10.000000");
        EXPECT_EQ(d.GetDlgItemText(779), "0.000000");
        EXPECT_EQ(d.GetDlgItemText(785), "100000000.000000");
        if (d.widget() != nullptr) {
            std::filesystem::create_directories("screenshots");
            (void)d.widget()->grab().save("screenshots/dialog_607.png");
        }
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Normal_Dialog>(sd, mean, low, high, nullptr,
                                                                    "Time Distribution")),
              IDCANCEL);
    driver.check_done();
    for (const std::string& f : failures) {
        ADD_FAILURE() << f;
    }
}

} // namespace
