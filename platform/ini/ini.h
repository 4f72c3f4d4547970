// The INI file (IniPath, platform/app/application.h): lines "key = value", keys matched
// as a prefix of the line, with case; the first matching line decides.
#pragma once

// The value of key, in buffer (size bytes) or, with a null buffer, in one
// shared 256-byte buffer that the next such call overwrites. Null when the
// key is null, the file cannot be read, no line matches or the matching line
// has no '='.
char* IniGetString(char* buffer, int size, const char* key);
// Replaces the value of every line that holds the key, or appends the key
// when no line does. 1 when the file was changed; 0 leaves it as it was. The
// INI file is never created here.
int IniSetString(const char* value, const char* key);
