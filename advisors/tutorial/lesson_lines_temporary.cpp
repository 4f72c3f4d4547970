// Until the lesson line table lands: no lesson line has a text.
#include "advisors/tutorial/lesson_steps.h"

const char* LessonLineText(uint32_t) { return nullptr; }
