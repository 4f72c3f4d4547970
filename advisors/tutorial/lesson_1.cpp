// The script of lesson 1, "Getting Started".
#include "advisors/tutorial/lesson_steps.h"

void LessonScript1() {}
