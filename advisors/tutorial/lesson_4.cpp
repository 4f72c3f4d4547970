// The script of lesson 4.
#include "advisors/tutorial/lesson_steps.h"

void LessonScript4() {}
