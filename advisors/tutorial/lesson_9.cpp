// The script of lesson 9.
#include "advisors/tutorial/lesson_steps.h"

void LessonScript9() {}
