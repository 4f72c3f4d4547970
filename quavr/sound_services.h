// The platform's sound services: the eighth module of the start-up.
#pragma once

int SoIntialize();
int SoShutdown();
int SoSuspend();
int SoResume();
int SoService();
