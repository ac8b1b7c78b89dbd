#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Variant.h"

#include <string>
#include <string_view>
#include <vector>

namespace ado {

enum DataTypeEnum { adInteger = 3, adDouble = 5, adVarChar = 200, adVarBinary = 204 };
enum ParameterDirectionEnum { adParamInput = 1 };

struct Parameter {
    std::string name;
    DataTypeEnum type = adVarChar;
    ParameterDirectionEnum direction = adParamInput;
    long size = 0;
    Variant value;
};

// A statement with '?' parameters, run on its connection. The values are bound, never joined
// into the text. A binary parameter takes bytes (or text as its bytes) of at most its size.
class Command {
public:
    Connection_Ref ActiveConnection;
    std::string CommandText;
    std::vector<Parameter> Parameters;

    static Parameter CreateParameter(std::string name, DataTypeEnum type,
                                     ParameterDirectionEnum direction, long size,
                                     Variant value = Variant());

    // Runs CommandText with Parameters in their order.
    [[nodiscard]] Status Execute(long* records_affected = nullptr);
};

} // namespace ado
