#include "platform/visio/Visio_Status.h"
#include "platform/common/Text_Hash.h"

#include <functional>
#include <unordered_map>

namespace visio {
namespace {

// Every member asks the hook first, so the calls are counted in a hash table looked up by the
// member's name as it is given, without making a string of it.
struct Hook {
    Reporter reporter;
    std::string last_failure;
    std::string armed_member;
    int remaining = 0;
    Text_Map<int> calls;
};

Hook& hook() {
    static Hook state;
    return state;
}

} // namespace

void set_reporter(Reporter reporter) {
    hook().reporter = std::move(reporter);
}

void report(std::string_view member, std::string_view reason) {
    hook().last_failure = std::string(member) + ": " + std::string(reason);
    if (hook().reporter) {
        hook().reporter(member, reason);
    }
}

const std::string& last_failure() {
    return hook().last_failure;
}

void clear_last_failure() {
    hook().last_failure.clear();
}

void fail_call_at(std::string_view member, int n) {
    hook().armed_member = std::string(member);
    hook().remaining = n;
}

bool fault_hit(std::string_view member) {
    Hook& h = hook();
    auto it = h.calls.find(member);
    if (it == h.calls.end()) {
        it = h.calls.emplace(std::string(member), 0).first;
    }
    ++it->second;
    if (h.remaining <= 0 || h.armed_member != member) {
        return false;
    }
    return --h.remaining == 0;
}

int call_count(std::string_view member) {
    const auto it = hook().calls.find(member);
    return it == hook().calls.end() ? 0 : it->second;
}

void reset_call_counts() {
    hook().calls.clear();
}

} // namespace visio
