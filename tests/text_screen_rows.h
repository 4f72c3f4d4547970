// Reading a text back from the PC's 80 x 25 text screen (shared by the DOS
// edge's, the DOS programs' and the setup's tests), the way a player reads
// it: row after row, a line of the text going on in the next row only
// where a word ended (at spaces, or after a backslash of a path).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "dospc/pc_control.h"

// The screen's rows, without their trailing blanks.
inline std::vector<std::string> TextScreenRows() {
    std::vector<std::string> rows;
    for (int row = 0; row < 25; row++) {
        char line[81];
        PcTextRow(row, line);
        std::string s(line);
        s.erase(s.find_last_not_of(' ') + 1);
        rows.push_back(s);
    }
    return rows;
}

// Whether a row of the screen holds the text.
inline bool TextScreenHas(const std::string& text) {
    for (const std::string& row : TextScreenRows())
        if (row.find(text) != std::string::npos) return true;
    return false;
}

// The screen's text as a player reads it: the rows that hold something, one
// after the other with a blank between (a long line goes on in the next row
// where a word ended).
inline std::string TextScreenAsRead() {
    std::string text;
    for (const std::string& row : TextScreenRows())
        if (!row.empty()) text += (text.empty() ? "" : " ") + row;
    return text;
}

// The text's lines (its own line ends; carriage returns and trailing blanks
// left out, the empty line after a last line end too).
inline std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        if (c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
    return lines;
}

// Whether the rows from `first` on show the text whole, with no word broken
// across two rows: each line of the text is read off consecutive rows, a row
// ending where the line has a space or right after a backslash. `why` says
// where it went wrong.
inline bool RowsShowTextFrom(const std::vector<std::string>& rows, size_t first, const std::string& text,
                             std::string* why) {
    size_t row = first;
    for (std::string rest : TextLines(text)) {
        do {
            if (row == rows.size()) {
                *why = "the screen ends before \"" + rest + "\"";
                return false;
            }
            const std::string& shown = rows[row++];
            if (rest.compare(0, shown.size(), shown) != 0 || (shown.empty() && !rest.empty())) {
                *why = "row \"" + shown + "\" where the text has \"" + rest + "\"";
                return false;
            }
            rest.erase(0, shown.size());
            if (!rest.empty() && rest[0] != ' ' && shown.back() != '\\') {
                *why = "a word broken between \"" + shown + "\" and \"" + rest + "\"";
                return false;
            }
            rest.erase(0, std::min(rest.size(), rest.find_first_not_of(' ')));
        } while (!rest.empty());
    }
    return true;
}

// Whether some row starts the text, shown whole as above; `why` says how the
// closest start failed.
inline bool TextScreenShowsWhole(const std::string& text, std::string* why) {
    const std::vector<std::string> rows = TextScreenRows();
    const std::vector<std::string> lines = TextLines(text);
    *why = "no row starts with the text";
    for (size_t first = 0; first < rows.size(); first++) {
        if (lines.empty() || rows[first].empty() || lines[0].compare(0, rows[first].size(), rows[first]) != 0)
            continue;
        if (RowsShowTextFrom(rows, first, text, why)) return true;
    }
    return false;
}
