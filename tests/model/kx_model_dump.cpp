// kx_model_dump FILE
//
// Opens FILE, a project file of the component core's test project (tests/model/Test_Project.h),
// in a process of its own and writes what a reopened project holds to standard output: the
// project's fields, then every item of the note, source and property pools in id order with
// its name, creator, the notes it refers to and its property values. The round-trip tests run
// it on a file they saved, so the file is read by another process than the one that wrote it.
// Exit status: 0, or the status with which the file failed to open.
#include "model/Qx_Glossary.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "tests/model/Test_Project.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

std::vector<std::uint32_t> sorted_ids(const Id_Array& ids) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < ids.capacity(); ++i) {
        if (ids[i] != 0) {
            out.push_back(ids[i]);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void dump_values(Qx_Property_Mixin& item) {
    const auto uses = item.property_ids();
    for (std::uint32_t property_id : sorted_ids(*uses)) {
        Qx_Project& project = *item.owner()->project();
        const Qx_Ref<Qx_Property> property = project.load_property(property_id);
        if (!property) {
            continue;
        }
        const Qx_Ref<Qx_Glossary> value = item.find_value_glossary(property->name().c_str());
        std::printf("  value %s = %s\n", property->name().c_str(),
                    value ? value->text().c_str() : "(none)");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kx_model_dump FILE\n");
        return 64;
    }
    auto project = make_file_project();
    if (!project) {
        return 1;
    }
    const Qx_Status status = project->open_file(argv[1]);
    if (!succeeded(status)) {
        return status_code(status);
    }
    std::printf("project %s by %s, last id %u, modified %d\n", project->name().c_str(),
                project->creator().c_str(), project->last_id(),
                project->is_project_modified() ? 1 : 0);
    for (std::uint32_t id : sorted_ids(project->note_pool().ids())) {
        const Qx_Ref<Qx_Note> note = project->load_note(id);
        if (note) {
            std::printf("note %u %s by %s\n", id, note->name().c_str(), note->creator().c_str());
            for (std::uint32_t user : sorted_ids(note->user_ids())) {
                std::printf("  used by %u\n", user);
            }
        }
    }
    for (std::uint32_t id : sorted_ids(project->source_pool().ids())) {
        const Qx_Ref<Qx_Source> source = project->load_source(id);
        if (source) {
            std::printf("source %u %s by %s\n", id, source->name().c_str(),
                        source->creator().c_str());
            for (std::uint32_t note : sorted_ids(source->note_ids())) {
                std::printf("  note %u\n", note);
            }
            dump_values(*source);
        }
    }
    for (std::uint32_t id : sorted_ids(project->property_pool().ids())) {
        const Qx_Ref<Qx_Property> property = project->load_property(id);
        if (property) {
            std::printf("property %u %s\n", id, property->name().c_str());
        }
    }
    return 0;
}
