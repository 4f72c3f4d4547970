// The script of lesson 8.
#include "advisors/tutorial/lesson_steps.h"

void LessonScript8() {}
