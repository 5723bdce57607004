// "Gift_Json_String": the received gifts as stored in the settings, {"data":[names]}.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit/utility/JsonHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    using Names = SerializableList<std::string>;
    const Names read = JsonHelper::Deserialize<Names>(text);
    // What is written back reads back the same, so a save never loses a received gift.
    const std::string written = JsonHelper::Serialize(read);
    if (JsonHelper::Deserialize<Names>(written).data != read.data) std::abort();
    return 0;
}
