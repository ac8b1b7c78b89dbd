#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Process_Opts_Dialog_Ids.h"

#include <cstdint>
#include <memory>

class Qx3_Project;
class Qx_List;

// "Edit Process" (557): the project's process defaults, the text of its hidden property
// "@Simulation Defaults" (options/Sim_Process_Defaults.h): the default process time and the
// default location or queue, entity and resource objects. The text is read afresh when the
// dialog opens and written only by OK; an empty process time is refused. A stored id that
// names no object of the list's kinds shows "[None]" and is written back as 0.
//
// The object pool's objects are held (counted) while the dialog lives.
class Sim_Process_Opts_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_process_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2238;
    static constexpr int kProcessTimeId = sim_process_opts_ids::kProcessTimeId;
    static constexpr int kLocQueueId = sim_process_opts_ids::kLocQueueId;
    static constexpr int kEntityId = sim_process_opts_ids::kEntityId;
    static constexpr int kResourceListId = sim_process_opts_ids::kResourceListId;
    static constexpr int time_limit = 255;
    static constexpr unsigned kNoneText = 3486;
    static constexpr unsigned kEmptyFieldText = 1027;
    // Simulation kinds of objects, as the lists take them.
    static constexpr std::int32_t entity_kind = 6;
    static constexpr std::int32_t location_kind = 7;
    static constexpr std::int32_t resource_kind = 8;
    static constexpr std::int32_t queue_kind = 9;

    Sim_Process_Opts_Dialog(Qx3_Project& project, TWindow* parent, int resource_id = kResourceId);
    ~Sim_Process_Opts_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;

private:
    // The object id of the list's selected entry; 0 without a selection.
    std::uint32_t selected_id(int list_id) const;

    Qx3_Project& project_;
    std::unique_ptr<Qx_List> objects_;
};
