// Host events as compact text, for the key tests of both backends: "D16" key
// down, "U16" key up, "SD" / "SU" system keys, "C65" characters, other types
// as "T" and their number.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

inline std::string KeyEventsText(const std::vector<HostEvent>& events) {
    std::string text;
    for (const HostEvent& e : events) {
        if (!text.empty()) text += ' ';
        switch (e.type) {
        case HostEvKeyDown: text += "D" + std::to_string(e.key); break;
        case HostEvKeyUp: text += "U" + std::to_string(e.key); break;
        case HostEvSysKeyDown: text += "SD" + std::to_string(e.key); break;
        case HostEvSysKeyUp: text += "SU" + std::to_string(e.key); break;
        case HostEvChar: text += "C" + std::to_string(e.ch); break;
        default: text += "T" + std::to_string(e.type); break;
        }
    }
    return text;
}
