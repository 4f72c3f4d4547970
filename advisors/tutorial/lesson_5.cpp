// The script of lesson 5.
#include "advisors/tutorial/lesson_steps.h"

void LessonScript5() {}
