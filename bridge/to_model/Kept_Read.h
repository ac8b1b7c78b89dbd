#pragma once

#include "platform/ado/Connection.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace fw {

// When rows kept from the interim database were read whole: through which connection, for which
// project and scenario (0 where the rows belong to none), and how far each table they come from
// had changed through that connection (Connection::generation, which keys a table by its name in
// lower case; the tables are named here in any case). The kept rows answer for the
// tables while all of these stay as they were; a write of the keeper's own that it applied to
// its rows is noted so that it does not make them stale.
class Kept_Read {
public:
    Kept_Read(std::initializer_list<const char*> tables);

    // Whether the rows read last are the tables' rows now.
    [[nodiscard]] bool current(const ado::Connection_Ref& connection, std::int32_t project,
                               std::int16_t scenario = 0) const;
    // The rows have just been read whole.
    void read(const ado::Connection_Ref& connection, std::int32_t project,
              std::int16_t scenario = 0);
    // A write through the connection the rows were read through, applied to them as well.
    void noted();
    // The rows no longer answer: the next look-up reads them again.
    void forget() { read_ = false; }

private:
    std::vector<std::string> tables_;
    std::vector<std::uint64_t> seen_;
    std::weak_ptr<ado::Connection> connection_;
    std::int32_t project_ = 0;
    std::int16_t scenario_ = 0;
    bool read_ = false;
};

} // namespace fw
