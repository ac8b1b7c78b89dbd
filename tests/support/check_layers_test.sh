#!/usr/bin/env bash
# Proves that both layering checks catch a fault, on a scratch copy of the sources:
# scripts/check-layers rejects an include of a higher layer's folder (and a source list gathered
# with file(GLOB), a source no list names, a Qt header in the model core, a callback kept in a
# process-wide variable above the platform, a folder making two libraries, libraries that depend
# on each other, a component marked imported outside the importers, a real converted through the
# user's locale, a system header or a system call in the model core), and configuring fails when
# a library below the windows and dialogs links a Qt widget target or a model-core library links
# any Qt target.
# Usage: check_layers_test.sh SOURCE_ROOT CMAKE PYTHON3
set -euo pipefail

if (($# != 3)); then
    echo "usage: $0 SOURCE_ROOT CMAKE PYTHON3" >&2
    exit 2
fi
source_root=$1
cmake_cmd=$2
python=$3

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kx_layers.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/src

# The sources only: no build trees, no git metadata.
mkdir "$copy"
for entry in "$source_root"/* "$source_root"/.[!.]*; do
    name=$(basename "$entry")
    [[ -e $entry ]] || continue
    [[ $name == build || $name == .git ]] && continue
    [[ -f $entry/CMakeCache.txt ]] && continue
    cp -r "$entry" "$copy/"
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

check_copy() {
    "$python" "$copy/scripts/check-layers" "$copy"
}

if ! out=$(check_copy 2>&1); then
    echo "$out" >&2
    fail "the unmodified copy does not pass the include check"
fi

# Each case adds one line to one file of the copy; the check must answer as the case says and
# name the file when it rejects it. The file is restored afterwards.
#   name | file | added line | expected (pass or fail)
cases=(
    "model includes the shell|model/Qx_Project.h|#include \"shell/UI_Main_Window.h\"|fail"
    "idef3 includes neutral text|idef3/Qx3_Link_Router.h|#include \"neutral_text/Qx3_Text_Reader.h\"|fail"
    "option records include their dialogs|options/UI_User_Options.h|#include <options/ui/UI_Dump_Options_Dialog.h>|fail"
    "display includes a window|views/Qx3_Display.h|#include \"views/ui/Qx3_Diagram_Window.h\"|fail"
    "simulation records include the generator|simulation/records/Sim_Model.h|#include \"simulation/witness/Witness_Writer.h\"|fail"
    "dialogs include the assembly|dialogs/Qx3_Import_Dialog.h|#include \"kalvex/Qx3_Main_Window.h\"|fail"
    "the bridge includes the model|bridge/Bridge_Main.h|#include \"model/Qx_Project.h\"|fail"
    "production code includes test support|model/Qx_Project.h|#include \"tests/support/Scratch_Dir.h\"|fail"
    "an unplaced folder|unplaced/Thing.h|#include \"model/Qx_Project.h\"|fail"
    "a dialog library includes the shell|neutral_text/ui/UI3_Text_Input.h|#include \"shell/UI_Main_Window.h\"|pass"
    "the windows include the generator|views/ui/Qx3_Diagram_Window.h|#include \"simulation/witness/Witness_Writer.h\"|pass"
    "the bridge includes its resources|bridge/Bridge_Main.h|#include \"resources/bridge/Bridge_Strings.h\"|pass"
    "a test includes the program|tests/model/Test_Project.h|#include \"apps/Anything.h\"|pass"
    "a library gathers its sources|model/CMakeLists.txt|file(GLOB KX_MORE CONFIGURE_DEPENDS *.cpp)|fail"
    "a test program gathers its sources|tests/idef3/CMakeLists.txt|file(GLOB KX_MORE *_test.cpp)|fail"
    "a library source no list names|model/Qx_Stray.cpp|int stray = 0;|fail"
    "a test no list names|tests/idef3/Qx3_Stray_test.cpp|int stray = 0;|fail"
    "a source listed from the folder above|simulation/records/Sim_Model.cpp|int stray = 0;|pass"
    "the model core includes Qt Gui|options/UI_Options_Base.cpp|#include <QGuiApplication>|fail"
    "idef3 includes Qt Core|idef3/Qx3_Link_Router.h|#include <QtCore/QString>|fail"
    "a display includes Qt Gui|views/Diagram3_Display.cpp|#include <QImage>|pass"
    "a namespace-scope callback slot|dialogs/Pool_Item_Merge.cpp|std::function<void()> merge_hook;|fail"
    "a static callback table|reports/UI3_Print_Formatter.cpp|static std::array<std::function<void(int)>, 6> drawers;|fail"
    "a function-local callback slot|shell/Qx_Main_Window.cpp|    static std::function<void()> installed;|fail"
    "a callback slot of an alias type|reports/ui/UI3_Build_Printout.cpp|W_Printer::Job_Maker installed_maker;|fail"
    "a function that takes a callback|shell/Qx_Main_Window.h|void run_later(std::function<void()> then);|pass"
    "a member callback|reports/W_Printer.h|    std::function<void()> on_done_;|pass"
    "a stand-in's test seam|platform/process/Win_Process.cpp|static std::function<void()> seam;|pass"
    "two libraries link each other|model/CMakeLists.txt|target_link_libraries(kx_model PUBLIC kx_idef3)|fail"
    "a cycle through several libraries|shell/CMakeLists.txt|target_link_libraries(kx_shell PUBLIC kx_dialogs)|fail"
    "a library links itself|views/CMakeLists.txt|target_link_libraries(kx_views PUBLIC kx_views)|fail"
    "a second library in a folder|dialogs/CMakeLists.txt|kx_add_library(kx_more_dialogs UI SOURCES Pool_Item_Merge.cpp)|fail"
    "a library links one below it|dialogs/CMakeLists.txt|target_link_libraries(kx_dialogs PUBLIC kx_reports)|pass"
    "a commented-out link back|model/CMakeLists.txt|# target_link_libraries(kx_model PUBLIC kx_idef3)|pass"
    "a window marks what it changed as imported|views/ui/Scenario_Win.cpp|    flow->mark_imported();|fail"
    "a display marks a placement as imported|views/Diagram3_Display_Grid.cpp|    element -> mark_imported ();|fail"
    "an import's dialog marks as imported|database/ui/Import_Database_Dialog.cpp|    use.mark_imported();|fail"
    "the model marks as imported|idef3/Qx3_Router.cpp|    flow->mark_imported();|fail"
    "a reader marks what it read|visio/Qx3_VISIO_Import_Links.cpp|    link->mark_imported();|pass"
    "a text section marks what it read|neutral_text/Qx3_Text_Section.cpp|    link.mark_imported();|pass"
    "a record reads a real by strtod|simulation/records/Sim_Widget.cpp|    return std::strtod(text, nullptr);|fail"
    "a dialog reads a real by atof|simulation/ui/Sim_Report_Dialogs.cpp|    v = atof(t.c_str());|fail"
    "the bridge reads a real by stod|bridge/to_plan/Plan_Tasks.cpp|    d = std::stod(fixed);|fail"
    "a dialog writes a real by printf|costing/Cost_Text_Checks.cpp|    std::snprintf(t, n, \"%.6f\", v);|fail"
    "a reader scans a real|platform/ado/Odbc_Call.cpp|    std::sscanf(t, \"%d %lf\", &i, &v);|fail"
    "an integer by printf|reports/Report_File.cpp|    std::snprintf(t, n, \"%x\", i);|pass"
    "strtod named in a comment|model/Qx_Text_Utils.cpp|// as strtod(text) reads it|pass"
    "an integer by strtol|model/Qx_Text_Utils.cpp|    n = std::strtol(t, nullptr, 10);|pass"
    "the model includes unistd|model/Qx_File_Helpers.cpp|#include <unistd.h>|fail"
    "the model includes a sys header|model/Qx_Text_Utils.cpp|#include <sys/stat.h>|fail"
    "idef3 includes fcntl|idef3/Qx3_Router.cpp|#include <fcntl.h>|fail"
    "the model reads a folder|model/Qx_Left_Work.cpp|#include <dirent.h>|fail"
    "the model opens a file itself|model/Qx_File_Helpers.cpp|    const int fd = ::open(p, 0);|fail"
    "the model stats a name|model/Qx_Left_Work.cpp|    if (lstat(p, &info) != 0) {|fail"
    "the model forces a file to the disk|options/UI_Options_Base.cpp|    ok = ::fsync(fd) == 0;|fail"
    "the model asks the local time|model/Qx_Time_Stamp.cpp|    localtime_r(&now, &parts);|fail"
    "a generator includes unistd|reports/Report_File.cpp|#include <unistd.h>|pass"
    "a stand-in calls the system|platform/common/Made_Files.cpp|    ::unlink(p);|pass"
    "the model calls its platform|model/Qx_File_Helpers.cpp|    posix_files::remove_name(p);|pass"
    "the model calls members named like the system|model/Qx_Text_Utils.cpp|    input.read(b, n); lock->close(); File_Lock::open(p, f); unlink(node);|pass"
    "a system call named in a comment|model/Qx_Text_Utils.cpp|// as ::open(path) answers|pass"
    "the model includes a standard header|model/Qx_Text_Utils.cpp|#include <ctime>|pass"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name file line expected <<<"$row"
    target=$copy/$file
    existed=false
    if [[ -e $target ]]; then
        existed=true
        cp "$target" "$scratch/saved"
    else
        mkdir -p "$(dirname "$target")"
    fi
    echo "$line" >>"$target"

    if out=$(check_copy 2>&1); then
        [[ $expected == pass ]] || fail "$name: the check accepted $line in $file"
    elif [[ $expected == pass ]]; then
        fail "$name: the check rejected $line in $file: $out"
    elif [[ $out != *"$file"* ]]; then
        fail "$name: the check's message does not name $file: $out"
    fi

    if $existed; then
        mv "$scratch/saved" "$target"
    else
        rm "$target"
    fi
done

# A widget target in a model library: configuring must stop with the layering message.
# A widget target in a model library must stop configuring with the layering message, and a
# Qt target of any kind in a model-core library with the model-core message. Only the libraries
# are configured (no tests, no benchmarks) and nothing is built.
#   name | CMakeLists.txt | added line | expected message
configure_cases=(
    "a widget target below the windows|model/CMakeLists.txt|target_link_libraries(kx_model PUBLIC Qt6::Widgets)|kx_model sits below the windows and dialogs but links Qt Widgets"
    "Qt Gui in the model core|idef3/CMakeLists.txt|target_link_libraries(kx_idef3 PUBLIC Qt6::Gui)|kx_idef3 is part of the model core but links Qt"
)
for row in "${configure_cases[@]}"; do
    IFS='|' read -r name file line expected <<<"$row"
    cp "$copy/$file" "$scratch/saved"
    echo "$line" >>"$copy/$file"
    rm -rf "$scratch/build"
    if out=$("$cmake_cmd" -S "$copy" -B "$scratch/build" -G Ninja \
        -DKX_BUILD_TESTS=OFF -DKX_BUILD_BENCH=OFF 2>&1); then
        fail "$name: configuring accepted $line"
    elif [[ $out != *"$expected"* ]]; then
        echo "$out" >&2
        fail "$name: configuring failed, but not with the message \"$expected\""
    fi
    mv "$scratch/saved" "$copy/$file"
done

if ((failures > 0)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "both layering checks reject their faults"
