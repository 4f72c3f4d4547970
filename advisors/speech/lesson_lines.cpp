#include "advisors/speech/lesson_lines.h"

const char* LessonLineText(uint32_t voice) {
    if (const LessonLine* line = FindLessonLine(voice)) return line->text;
    if (const AdviceLine* line = FindAdviceLine(voice)) return line->text;
    return nullptr;
}
