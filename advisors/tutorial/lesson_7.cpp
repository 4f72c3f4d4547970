// The script of lesson 7.
#include "advisors/tutorial/lesson_steps.h"

void LessonScript7() {}
