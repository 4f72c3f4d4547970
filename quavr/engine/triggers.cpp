/*
 * Keeps a fixed table of triggers keyed by sound and marker text and a fixed table of deferred
 * commands counted down in ticks, and runs both through one action dispatcher, RunAction.
 * TgProcessMarker fires each matching trigger once, and TgDeferStep counts down each pending
 * command and fires it at zero. midProcessing counts nested marker passes so that clears made
 * during a pass wait until the outermost pass ends. Host routines are registered by number in a
 * separate table. TgSave, TgCheckSaved and TgRestore write and read both tables as fixed-size
 * little-endian records in one order.
 */
#include "quavr/engine/triggers.h"

#include <cstring>

#include "quavr/engine/dump_fields.h"
#include "quavr/engine/engine_lock.h"
#include "quavr/engine/save_image.h"
#include "quavr/engine/utilities.h"

TriggersState Triggers;

namespace {

// The length of a marker, or MarkerSize when it has MarkerSize characters or more.
size_t MarkerLength(const char* marker) { return marker ? strnlen(marker, MarkerSize) : 0; }

// -1 matches any sound; otherwise only the low 32 bits of the filter are compared, so filter 5
// matches sound 5.
bool SoundMatches(QvWord filter, int32_t sound) { return filter == -1 || QvNumber(filter) == sound; }

// Any filter other than -1 carries a pointer to the wanted text. A null pointer counts as empty
// text, which matches only triggers set with an empty marker. The comparison stops after
// MarkerSize characters.
bool MarkerMatches(QvWord filter, const char* text) {
    if (filter == -1) return true;
    const char* wanted = reinterpret_cast<const char*>(filter);
    if (!wanted) wanted = "";
    return strncmp(wanted, text, MarkerSize) == 0;
}

bool ActionMatches(QvWord filter, QvWord action) { return filter == -1 || filter == action; }

// A linear scan that skips empty slots, so a number whose routine was set back to null is not
// found.
QvActionFunc FindRoutine(QvWord number) {
    for (int32_t i = 0; i < QvHostRoutineCount; i++)
        if (Triggers.routines[i] && Triggers.routineNumbers[i] == number) return Triggers.routines[i];
    return nullptr;
}

// Runs an action: the InitData callback, an opcode or a host routine. The
// marker is null for deferred commands.
void RunAction(QvWord action, const QvWord* args, const char* marker) {
    // Action 0 hands the marker and all argument words to the host callback kept from TgStart.
    if (action == 0) {
        InitData* data = Triggers.initDataPtr;
        if (data && data->triggerFunc)
            data->triggerFunc(marker, args);
        else
            QvReport("ERR:null callback in InitData struct...");
        return;
    }
    // Opcodes below QvFirstHostRoutine go to QvCommand, which reads args[0] through args[9].
    if (action > 0 && action < QvFirstHostRoutine) {
        QvCommand(static_cast<int32_t>(action), args[0], args[1], args[2], args[3], args[4], args[5],
                  args[6], args[7], args[8], args[9]);
        return;
    }
    // Negative actions and numbers with no registered routine both end in the report.
    QvActionFunc routine = action >= QvFirstHostRoutine ? FindRoutine(action) : nullptr;
    if (routine)
        routine(marker, args);
    else
        QvReport("ERR: no host routine %ld for trigger action...", static_cast<long>(action));
}

// The slot is cleared before the action runs. An action that sets a trigger can then take this
// slot, and a nested marker pass inside the action cannot fire the same trigger again.
void FireTrigger(Trigger& slot, const char* marker) {
    Trigger fired = slot;
    slot = Trigger{};   // a trigger fires once
    RunAction(fired.opcode, fired.args, marker);
}

void TgDump() {
    DumpValue("defersOn", Triggers.defersOn, "%d");
    DumpValue("midProcessing", Triggers.midProcessing, "%d");
    DumpValue("initDataPtr", reinterpret_cast<intptr_t>(Triggers.initDataPtr), "%p");
    for (int32_t i = 0; i < TriggerCount; i++) {
        const Trigger& t = Triggers.triggers[i];
        DumpElement("triggers", i, i, "%d");
        DumpField("sound", t.sound);
        DumpElement("text", -1, reinterpret_cast<intptr_t>(t.text), "%s");
        DumpField("opcode", t.opcode);
        for (int32_t a = 0; a < QvActionWords; a++) DumpElement("args", a, t.args[a], "%d");
        DumpField("clearLater", t.clearLater);
    }
    for (int32_t i = 0; i < DeferredCount; i++) {
        const DeferredCommand& d = Triggers.deferred[i];
        DumpElement("deferred", i, i, "%d");
        DumpField("counter", d.counter);
        DumpField("opcode", d.opcode);
        for (int32_t a = 0; a < QvActionWords; a++) DumpElement("args", a, d.args[a], "%d");
    }
}

}  // namespace

// TgClearAll leaves the host routines in place; only TgReset drops them.
int32_t TgStart(InitData* initData) {
    TgClearAll();
    Triggers.initDataPtr = initData;
    KT_REGISTER_MODULE("Quavr:triggers", TgClearAll, TgDump);
    return 0;
}

void TgReset() { Triggers = TriggersState{}; }

// Numbers below QvFirstHostRoutine are refused because RunAction sends them to the callback or to
// opcodes. The whole table is scanned before a free slot is used, so an existing registration is
// always replaced in place, and a null routine frees it. Setting null for an unknown number does
// nothing and returns 0; a full table returns QvNoSlot.
int32_t QvSetHostRoutine(int32_t number, QvActionFunc routine) {
    if (number < QvFirstHostRoutine) return QvBadArgument;
    EngineLockGuard lock;
    int32_t freeSlot = -1;
    for (int32_t i = 0; i < QvHostRoutineCount; i++) {
        if (Triggers.routines[i] && Triggers.routineNumbers[i] == number) {
            Triggers.routines[i] = routine;
            return 0;
        }
        if (!Triggers.routines[i] && freeSlot < 0) freeSlot = i;
    }
    if (!routine) return 0;
    if (freeSlot < 0) return QvNoSlot;
    Triggers.routineNumbers[freeSlot] = number;
    Triggers.routines[freeSlot] = routine;
    return 0;
}

// Sound 0 is refused because 0 marks a free slot. A marker must fit with its terminator. A null
// marker is stored as empty and then fires on every marker of that sound. args must hold
// QvActionWords words.
int32_t TgSetTrigger(int32_t sound, const char* marker, QvWord action, const QvWord* args) {
    if (sound == 0) return QvBadArgument;
    if (MarkerLength(marker) >= MarkerSize) {
        QvReport("ERR: attempting to set trig with oversize marker string...");
        return QvBadArgument;
    }
    for (Trigger& slot : Triggers.triggers) {
        if (slot.sound != 0) continue;
        Trigger trigger{};
        TextCopy(trigger.text, marker ? marker : "", MarkerSize);
        trigger.opcode = action;
        for (int32_t a = 0; a < QvActionWords; a++) trigger.args[a] = args[a];
        slot = trigger;
        slot.sound = sound;   // claimed last
        return 0;
    }
    QvReport("ERR: tr unable to alloc trigger...");
    return QvNoSlot;
}

// Counts occupied slots that pass all three filters; the marker filter is a text pointer carried
// in a word, or -1.
int32_t TgCheckTrigger(QvWord sound, QvWord marker, QvWord action) {
    int32_t count = 0;
    for (const Trigger& t : Triggers.triggers)
        if (t.sound && SoundMatches(sound, t.sound) && MarkerMatches(marker, t.text) &&
            ActionMatches(action, t.opcode))
            count++;
    return count;
}

// Clears every matching trigger, not only the first. It always returns 0, even when nothing
// matched.
int32_t TgClearTrigger(QvWord sound, QvWord marker, QvWord action) {
    for (Trigger& t : Triggers.triggers) {
        if (!t.sound || !SoundMatches(sound, t.sound) || !MarkerMatches(marker, t.text) ||
            !ActionMatches(action, t.opcode))
            continue;
        // While markers are processed the trigger may still fire in this pass.
        if (Triggers.midProcessing > 0)
            t.clearLater = 1;
        else
            t = Trigger{};
    }
    return 0;
}

// The marker is checked before anything changes, so an oversize marker fires nothing and leaves
// midProcessing alone.
void TgProcessMarker(int32_t sound, const char* marker) {
    if (MarkerLength(marker) >= MarkerSize) {
        QvReport("ERR: TgProcessMarker() passed oversize marker string...");
        return;
    }
    TextCopy(Triggers.marker, marker ? marker : "", MarkerSize);
    Triggers.midProcessing++;
    for (Trigger& slot : Triggers.triggers) {
        if (!slot.sound || slot.sound != sound) continue;
        // A trigger with empty text fires on any marker of its sound; otherwise the texts must be
        // equal.
        if (slot.text[0] && std::strcmp(slot.text, Triggers.marker) != 0) continue;
        // The action gets a private copy of the marker. The shared buffer is refilled afterwards
        // so that later slots in this pass compare against this pass's marker, even if the action
        // started a nested pass.
        char kept[MarkerSize];
        std::memcpy(kept, Triggers.marker, MarkerSize);
        FireTrigger(slot, kept);
        std::memcpy(Triggers.marker, kept, MarkerSize);   // an action may reuse the buffer
    }
    // The check keeps the counter from going below zero when an action called TgClearAll, which
    // sets it to 0, during the pass.
    if (Triggers.midProcessing > 0) Triggers.midProcessing--;
    // The postponed clears run only when the outermost pass ends.
    if (Triggers.midProcessing == 0)
        for (Trigger& t : Triggers.triggers)
            if (t.clearLater) t = Trigger{};
}

// The tick count must be positive because a counter of 0 marks a free slot. For example, ticks 3
// fires on the third TgDeferStep call. Setting defersOn makes TgDeferStep scan the table.
int32_t TgDeferCommand(int32_t ticks, QvWord action, const QvWord* args) {
    if (ticks <= 0) return QvBadArgument;
    for (DeferredCommand& slot : Triggers.deferred) {
        if (slot.counter != 0) continue;
        DeferredCommand command{};
        command.opcode = action;
        for (int32_t a = 0; a < QvActionWords; a++) command.args[a] = args[a];
        slot = command;
        slot.counter = ticks;   // claimed last
        Triggers.defersOn = 1;
        return 0;
    }
    QvReport("ERR: tr unable to alloc deferred cmd...");
    return QvNoSlot;
}

// defersOn is cleared and then set again for each occupied slot seen. After the last command
// fires, one more step still scans the table and only then turns the flag off. An action that
// defers a new command sets the flag itself. Each slot is cleared before its action runs, so the
// action can reuse the slot.
void TgDeferStep() {
    if (!Triggers.defersOn) return;
    Triggers.defersOn = 0;
    for (DeferredCommand& slot : Triggers.deferred) {
        if (slot.counter == 0) continue;
        Triggers.defersOn = 1;
        if (--slot.counter != 0) continue;
        DeferredCommand fired = slot;
        slot = DeferredCommand{};
        RunAction(fired.opcode, fired.args, nullptr);
    }
}

// Counts queued triggers and deferred commands that would start this sound (StartSound, word 0) or
// switch a stream to it (SwitchStream, word 1).
int32_t TgPending(int32_t sound) {
    int32_t count = 0;
    for (const Trigger& t : Triggers.triggers)
        if (t.sound && ((t.opcode == QvOpcodeStartSound && QvNumber(t.args[0]) == sound) ||
                        (t.opcode == QvOpcodeSwitchStream && QvNumber(t.args[1]) == sound)))
            count++;
    for (const DeferredCommand& d : Triggers.deferred)
        if (d.counter && ((d.opcode == QvOpcodeStartSound && QvNumber(d.args[0]) == sound) ||
                          (d.opcode == QvOpcodeSwitchStream && QvNumber(d.args[1]) == sound)))
            count++;
    return count;
}

// initDataPtr, the host routines and the marker buffer survive.
void TgClearAll() {
    for (Trigger& t : Triggers.triggers) t = Trigger{};
    for (DeferredCommand& d : Triggers.deferred) d = DeferredCommand{};
    Triggers.defersOn = 0;
    Triggers.midProcessing = 0;
}

// Every slot is written, free or not, in table order, so the image always has the same size. Words
// outside the 32-bit range are stored as 0. A buffer that is too small gets nothing written and
// returns QvBadArgument; otherwise the function returns the byte count.
int32_t TgSave(uint8_t* buffer, int32_t size) {
    const int32_t total = TriggerCount * TriggerSaveSize + DeferredCount * DeferredSaveSize;
    ImageWriter out{buffer, size};
    if (!out.Fits(total)) return QvBadArgument;
    for (const Trigger& t : Triggers.triggers) {
        out.PutInt(t.sound);
        out.PutBytes(t.text, MarkerSize);
        out.PutWord(t.opcode);
        for (QvWord arg : t.args) out.PutWord(arg);
        out.PutInt(t.clearLater);
    }
    for (const DeferredCommand& d : Triggers.deferred) {
        out.PutInt(d.counter);
        out.PutWord(d.opcode);
        for (QvWord arg : d.args) out.PutWord(arg);
    }
    return total;
}

namespace {

// Reads the fields in the order TgSave writes them. Each word comes back sign-extended from its
// 32-bit value. The text is not checked for a terminator here.
Trigger ReadTrigger(ImageReader& in) {
    Trigger t{};
    t.sound = in.GetInt();
    in.GetBytes(t.text, MarkerSize);
    t.opcode = in.GetInt();
    for (QvWord& arg : t.args) arg = in.GetInt();
    t.clearLater = in.GetInt();
    return t;
}

DeferredCommand ReadDeferred(ImageReader& in) {
    DeferredCommand d{};
    d.counter = in.GetInt();
    d.opcode = in.GetInt();
    for (QvWord& arg : d.args) arg = in.GetInt();
    return d;
}

}  // namespace

// Validates the image without touching any state: its size, a terminator inside each marker,
// clearLater being 0 or 1, and no negative counter.
int32_t TgCheckSaved(const uint8_t* buffer, int32_t size) {
    const int32_t total = TriggerCount * TriggerSaveSize + DeferredCount * DeferredSaveSize;
    ImageReader in{buffer, size};
    if (!in.Has(total)) return QvFailed;
    for (int32_t i = 0; i < TriggerCount; i++) {
        Trigger t = ReadTrigger(in);
        if (strnlen(t.text, MarkerSize) >= MarkerSize) return QvFailed;
        if (t.clearLater != 0 && t.clearLater != 1) return QvFailed;
    }
    for (int32_t i = 0; i < DeferredCount; i++)
        if (ReadDeferred(in).counter < 0) return QvFailed;
    return total;
}

// The whole image is checked first, so a bad image leaves the tables unchanged. Slots saved as
// free are zeroed entirely. defersOn is set so the next TgDeferStep scans the restored commands.
// The callback pointer and host routines are kept.
int32_t TgRestore(const uint8_t* buffer, int32_t size) {
    int32_t total = TgCheckSaved(buffer, size);
    if (total < 0) return QvFailed;
    ImageReader in{buffer, size};
    for (Trigger& t : Triggers.triggers) {
        t = ReadTrigger(in);
        if (!t.sound) t = Trigger{};
    }
    for (DeferredCommand& d : Triggers.deferred) {
        d = ReadDeferred(in);
        if (!d.counter) d = DeferredCommand{};
    }
    Triggers.midProcessing = 0;
    Triggers.defersOn = 1;
    return total;
}
