#pragma once

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "tests/publish/Html_Site_Fixture.h"

#include <filesystem>

// The pool fixture with diagrams:
//   "Order Flow" (top level): Take Order -> J (fan out, Sync. AND) -> Ship, a referent to the
//     process Take Order attached to the use of Ship;
//   the use of Take Order decomposed by "Order Detail" (a use of Check) and by its objective
//     view "Customer View" (a use of Take Order);
//   "Invoice States" (top level): Open -> Paid, the use of Paid decomposed by "Paid Detail"
//     (a use of Booked).
// The rectangle file of "Order Flow" is the test's own (the display is not run).
struct Html_Diagram_Project : Html_Site_Project {
    Qx3_Process_Flow* flow = nullptr;
    Qx3_Process_Flow* detail = nullptr;
    Qx3_Process_Flow* view = nullptr;
    Qx3_OSTN* ostn = nullptr;
    Qx3_OSTN* paid_detail = nullptr;
    Qx3_Uob_Use* take = nullptr;
    Qx3_Uob_Use* ship = nullptr;
    Qx3_Junction* junction = nullptr;
    Qx3_Referent* referent = nullptr;
    Qx3_State_Use* open = nullptr;
    Qx3_State_Use* paid = nullptr;

    Html_Diagram_Project() {
        Qx3_Project& p = *project;
        flow = keep(p.create_process_flow("Order Flow"));
        flow->set_parent_uob_use(nullptr);
        flow->set_creator("Cy");
        Qx3_UOB* ship_uob = keep(p.create_uob("Ship"));
        Qx3_UOB* check = keep(p.create_uob("Check"));
        take = keep(p.create_uob_use(*uob, *flow, false));
        ship = keep(p.create_uob_use(*ship_uob, *flow, false));
        junction =
            keep(p.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and));
        keep(p.create_pf_link(*flow, *take, *junction));
        keep(p.create_pf_link(*flow, *junction, *ship));
        referent = keep(p.create_referent(*flow, uob, 0));
        static_cast<void>(referent->attach_to(*ship));

        detail = keep(p.create_process_flow("Order Detail"));
        detail->set_parent_uob_use(take);
        keep(p.create_uob_use(*check, *detail, false));
        view = keep(p.create_process_flow("Customer View"));
        view->set_parent_uob_use(take);
        keep(p.create_uob_use(*uob, *view, false));
        static_cast<void>(take->make_objective_view(*view));

        ostn = keep(p.create_ostn("Invoice States"));
        ostn->set_parent_state_use(nullptr);
        Qx3_State* open_state = keep(p.create_state("Open"));
        Qx3_State* booked = keep(p.create_state("Booked"));
        open = keep(p.create_state_use(*open_state, *ostn, false));
        paid = keep(p.create_state_use(*state, *ostn, false));
        keep(p.create_transition_arc(*ostn, *open, *paid));
        paid_detail = keep(p.create_ostn("Paid Detail"));
        paid_detail->set_parent_state_use(paid);
        keep(p.create_state_use(*booked, *paid_detail, false));
    }

    // Visible 800 by 600, a picture of 400 by 300: every area at half its box.
    void write_rectangle_file() const {
        std::filesystem::create_directories(site + "/images");
        const auto box = [](const Qx_Component& c, const char* sides) {
            return "Boxuse" + std::to_string(c.id()) + ": " + sides + "\r\n";
        };
        static_cast<void>(
            write_file_bytes(site + "/images/dgm" + std::to_string(flow->id()) + ".txt",
                             "Visible_Rect: 800,600\r\n" + box(*take, "40,40,140,100") +
                                 box(*junction, "200,50,230,90") + box(*ship, "300,40,400,100") +
                                 box(*referent, "310,-20,390,10") + "Bitmap_Rect: 400,300\r\n"));
    }
};
