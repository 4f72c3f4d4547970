// The words a lesson speaks for a voice id: its lesson row, or the advice
// row it shares; null for an id neither table holds.
#include "advisors/speech/lesson_lines.h"
#include "advisors/tutorial/lesson_steps.h"

const char* LessonLineText(uint32_t voice) {
    if (const LessonLine* line = FindLessonLine(voice)) return line->text;
    if (const AdviceLine* line = FindAdviceLine(voice)) return line->text;
    return nullptr;
}
