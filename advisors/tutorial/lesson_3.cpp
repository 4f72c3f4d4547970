// The script of lesson 3.
#include "advisors/tutorial/lesson_steps.h"

void LessonScript3() {}
