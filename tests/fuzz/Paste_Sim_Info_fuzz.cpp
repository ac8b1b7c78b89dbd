// libFuzzer target: Paste Simulation Info on arbitrary clipboard text. The first byte answers
// the overwrite question (odd: Yes); the rest is the text, pasted onto a process occurrence
// whose elaboration already holds an object, in a project that knows a few object names.
// The project's own checks (no reference left held when it closes) run at the end.
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Op_Toolkit.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Paste_Sim_Info.h"
#include "tests/model/Test_Project.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

class Fixed_Answer : public Qx_Op_Toolkit {
public:
    explicit Fixed_Answer(Qx_User_Choice answer) : answer_(answer) {}
    Qx_User_Choice ask(const Qx_Op_Question& /*question*/) override { return answer_; }

private:
    Qx_User_Choice answer_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    Qx_Status status_code = Qx_Status::no_error;
    Qx3_Project project(std::make_unique<Memory_Store>(), status_code);
    if (!succeeded(status_code)) {
        return 0;
    }
    Qx_Ref<Qx3_Process_Flow> flow = project.create_process_flow("Line");
    flow->set_parent_uob_use(nullptr);
    Qx_Ref<Qx3_UOB> process = project.create_uob("Pack");
    Qx_Ref<Qx3_Uob_Use> target = project.create_uob_use(*process, *flow, false);
    Qx_Ref<Qx3_Object> pallet = project.create_object("Pallet");
    (void)project.create_object("Part");
    {
        Qx_Ref<Qx3_Elab> elab = target->elaboration();
        (void)project.create_object_use(*pallet, *elab);
    }
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    Qx_Job_Status status;
    Qx3_Import_Info info;
    Fixed_Answer toolkit((data[0] & 1) != 0 ? Qx_User_Choice::yes : Qx_User_Choice::no);
    {
        Qx3_Paste_Sim_Info reader(project, in, status, info, *target, toolkit);
        (void)reader.run();
    }
    return 0;
}
