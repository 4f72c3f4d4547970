// The script of lesson 2.
#include "advisors/tutorial/lesson_steps.h"

void LessonScript2() {}
