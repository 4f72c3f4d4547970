// What the two backends share beyond host.h: the path resolver's state and
// a few helpers that turn native facts into the desktop system's view.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

// Puts the drive table back to its start: only C: (the native root) mapped,
// the current drive C: and its directory the process's working directory;
// the commit counts to 0.
void HostFilesReset();

// Resolves a drive-letter (or native) path to a native one; false when the
// drive is unknown.
bool HostResolveNative(const char* path, std::string* native);

// A native absolute path as a drive-letter path, through the mapped drive
// whose root holds it (the longest root wins). Length, or -1.
int HostNativeToDrivePath(const char* native, char* out, int capacity);

// The commits of files and folders since the last reset (HostFilesReset
// puts them back to 0): what the headless host shows tests.
void HostResetCommitCounts();
int HostFileCommitCount();
int HostFolderCommitCount();

// Memory status read from /proc/meminfo (the page file is the swap space).
void HostReadMemInfo(HostMemoryStatus* out);

// Case-insensitive match of a name against '*' and '?' wildcards; a pattern
// ending in ".*" also matches the name without any extension.
bool HostWildcardMatch(const char* pattern, const char* name);

// Installs the handlers that record termination requests (the SDL host's
// HostCatchTermination).
void HostInstallTerminationHandlers();
// Sets or clears the recorded termination request (the headless host's
// HlRequestTermination and its reset).
void HostSetTerminationRequested(int on);

// The program's arguments as the one command line the desktop system gives:
// joined by blanks, an argument with a blank or tab (or an empty one) in
// double quotes. A double quote inside an argument cannot be passed.
std::string HostJoinArguments(const std::vector<std::string>& arguments);
