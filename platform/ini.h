// The INI file: lines "key = value", keys matched as a prefix of the line.
#pragma once

char* IniGetString(char* buffer, int size, const char* key);
int IniSetString(const char* value, const char* key);
