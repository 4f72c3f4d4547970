// The script of lesson 6.
#include "advisors/tutorial/lesson_steps.h"

void LessonScript6() {}
