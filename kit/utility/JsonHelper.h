#pragma once
#include <string>
#include <vector>

#include "platform/storage/Json.h"

// The stored form of a list: {"data":[...]}.
template <class T> struct SerializableList { std::vector<T> data; };

template <class T> void to_json(host::Json& j, const SerializableList<T>& l) {
    j = host::Json{{"data", l.data}};
}
template <class T> void from_json(const host::Json& j, SerializableList<T>& l) {
    l = {};
    if (j.is_object() && j.contains("data")) j.at("data").get_to(l.data);
}

// JSON text of plain records, without blanks or line breaks.
class JsonHelper {
public:
    template <class T> static std::string Serialize(const T& data) { return host::ToJsonText(data); }
    // Bad text answers a default record and a log line.
    template <class T> static T Deserialize(const std::string& json) { return host::FromJsonText<T>(json); }
};
