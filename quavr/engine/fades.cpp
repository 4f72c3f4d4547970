/*
 * Keeps up to 16 fades, each moving one parameter of a playing sound from its current value to a
 * target over a number of ticks. FdFadeParam reads the start value with opcode 13 and fills a free
 * slot with a whole slope per tick plus a remainder, which FdStep spreads out through a counter.
 * FdStep runs once per 60 Hz tick, advances every running fade and every sixth step sends the
 * value through opcode 12, or stops the sound when the volume reaches 0. FdSave, FdCheckSaved and
 * FdRestore write and read all 16 slots as 40-byte records in field order.
 */
#include "quavr/engine/fades.h"

#include <cstdlib>

#include "quavr/engine/dump_fields.h"
#include "quavr/engine/quavr.h"
#include "quavr/engine/save_image.h"
#include "quavr/engine/utilities.h"

FadesState Fades;

namespace {

// Priority, volume, pan, detune, 0xF00 and any parameter from 0x1100 to 0x11FF may fade;
// FdFadeParam and FadeIsSound both reject every other one.
bool FadableParam(int32_t param) {
    switch (param) {
    case QvParamPriority:
    case QvParamVolume:
    case QvParamPan:
    case QvParamDetune:
    case 0xF00:
        return true;
    default:
        return (param & ~0xFF) == 0x1100;
    }
}

// Clamps into the int32 range so a slope or value outside it saturates instead of wrapping.
int32_t ToInt32(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

void FdDump() {
    DumpValue("fadesOn", Fades.fadesOn, "%d");
    for (int32_t i = 0; i < FadeCount; i++) {
        const Fade& f = Fades.fades[i];
        DumpElement("fades", i, i, "%d");
        DumpField("status", f.status);
        DumpField("sound", f.sound);
        DumpField("param", f.param);
        DumpField("currentVal", f.currentVal);
        DumpField("counter", f.counter);
        DumpField("length", f.length);
        DumpField("slope", f.slope);
        DumpField("slopeMod", f.slopeMod);
        DumpField("modOvfloCounter", f.modOvfloCounter);
        DumpField("nudge", f.nudge);
    }
}

// A fade's new value reaches its track every sixth tick; a volume of 0 stops the sound.
void Send(const Fade& fade) {
    if (fade.param == QvParamVolume && fade.currentVal == 0)
        QvCommand(QvOpcodeStopSound, fade.sound);
    else
        QvCommand(QvOpcodeSetParam, fade.sound, fade.param, fade.currentVal);
}

}  // namespace

int32_t FdStart() {
    FdClearAll();
    KT_REGISTER_MODULE("Quavr:fades", FdClearAll, FdDump);
    return 0;
}

// Zeroes every slot and fadesOn, the same result FdClearAll gives slot by slot.
void FdReset() { Fades = FadesState{}; }

void FdClearAll() {
    for (Fade& fade : Fades.fades) fade = Fade{};
    Fades.fadesOn = 0;
}

// Returns 0, or -5 for sound 0, negative ticks or a parameter that cannot fade, or -6 when all 16
// slots run. Any fade of the same sound and parameter is removed first, so a new fade replaces it,
// and that freed slot can be reused at once.
int32_t FdFadeParam(int32_t sound, int32_t param, int32_t target, int32_t ticks) {
    if (sound == 0 || ticks < 0 || !FadableParam(param)) return QvBadArgument;
    FdRemove(sound, param);
    // With 0 ticks the target is applied at once, with the same volume-0 stop rule that Send
    // follows.
    if (ticks == 0) {
        if (param == QvParamVolume && target == 0)
            QvCommand(QvOpcodeStopSound, sound);
        else
            QvCommand(QvOpcodeSetParam, sound, param, target);
        return 0;
    }
    Fade* slot = nullptr;
    for (Fade& fade : Fades.fades)
        if (fade.status == 0) {
            slot = &fade;
            break;
        }
    if (!slot) {
        QvReport("ERROR: fd unable to alloc fade...");
        return QvNoSlot;
    }
    Fade fade{};
    fade.sound = sound;
    fade.param = param;
    fade.currentVal = QvCommand(QvOpcodeGetParam, sound, param);
    fade.counter = ticks;
    fade.length = ticks;
    // Example: from 100 to 0 over 30 ticks gives delta -100, slope -3 (division truncates toward
    // zero), nudge -1 and slopeMod 10. Every third step the counter reaches 30 and adds the extra
    // -1, so 30 steps give -90 - 10 = -100 and end exactly on 0.
    int64_t delta = static_cast<int64_t>(target) - fade.currentVal;
    fade.slope = ToInt32(delta / ticks);
    fade.nudge = delta >= 0 ? 1 : -1;
    // The remainder is always below ticks, which is one of the rules FadeIsSound demands of a
    // restored fade.
    fade.slopeMod = static_cast<int32_t>(std::llabs(delta) % ticks);
    fade.modOvfloCounter = 0;
    fade.status = 1;
    *slot = fade;
    Fades.fadesOn = 1;
    return 0;
}

// A param of -1 removes every fade of the sound.
void FdRemove(int32_t sound, int32_t param) {
    for (Fade& fade : Fades.fades)
        if (fade.status && fade.sound == sound && (param == -1 || fade.param == param)) fade = Fade{};
}

void FdStep() {
    if (!Fades.fadesOn) return;
    // The flag is cleared, then set again for each running slot seen. It stays 1 on the step where
    // the last fade ends and falls to 0 on the next one.
    Fades.fadesOn = 0;
    for (Fade& slot : Fades.fades) {
        if (!slot.status) continue;
        Fades.fadesOn = 1;
        // Works on a copy because Send can stop the sound, which clears this slot while the copy's
        // values are still needed.
        Fade fade = slot;
        fade.counter--;
        if (fade.counter == 0) fade.status = 0;   // this step still completes
        int64_t value = static_cast<int64_t>(fade.currentVal) + fade.slope;
        fade.modOvfloCounter += fade.slopeMod;
        if (fade.modOvfloCounter >= fade.length) {
            fade.modOvfloCounter -= fade.length;
            value += fade.nudge;
        }
        fade.currentVal = ToInt32(value);
        // A finished fade frees its slot before the send.
        slot = fade.status ? fade : Fade{};
        // The action may stop the sound, which removes its fades (this slot too).
        if (fade.counter % 6 == 0) Send(fade);
    }
}

int32_t FdSave(uint8_t* buffer, int32_t size) {
    ImageWriter out{buffer, size};
    // Free slots are written too, so the section is always 640 bytes or it fails with -5.
    if (!out.Fits(FadeCount * FadeSaveSize)) return QvBadArgument;
    for (const Fade& f : Fades.fades) {
        out.PutInt(f.status);
        out.PutInt(f.sound);
        out.PutInt(f.param);
        out.PutInt(f.currentVal);
        out.PutInt(f.counter);
        out.PutInt(f.length);
        out.PutInt(f.slope);
        out.PutInt(f.slopeMod);
        out.PutInt(f.modOvfloCounter);
        out.PutInt(f.nudge);
    }
    return FadeCount * FadeSaveSize;
}

namespace {

Fade ReadFade(ImageReader& in) {
    Fade f;
    f.status = in.GetInt();
    f.sound = in.GetInt();
    f.param = in.GetInt();
    f.currentVal = in.GetInt();
    f.counter = in.GetInt();
    f.length = in.GetInt();
    f.slope = in.GetInt();
    f.slopeMod = in.GetInt();
    f.modOvfloCounter = in.GetInt();
    f.nudge = in.GetInt();
    return f;
}

// Free records pass whatever their other fields hold. Running ones must keep the ranges that
// FdFadeParam creates, so the remainder arithmetic in FdStep stays in bounds.
bool FadeIsSound(const Fade& f) {
    if (f.status == 0) return true;
    return f.status == 1 && f.sound != 0 && FadableParam(f.param) && f.length >= 1 &&
           f.counter >= 1 && f.counter <= f.length && (f.nudge == 1 || f.nudge == -1) &&
           f.slopeMod >= 0 && f.slopeMod < f.length && f.modOvfloCounter >= 0 &&
           f.modOvfloCounter < f.length;
}

}  // namespace

// Returns 640, or -1 when the buffer is shorter or any record breaks the rules.
int32_t FdCheckSaved(const uint8_t* buffer, int32_t size) {
    ImageReader in{buffer, size};
    if (!in.Has(FadeCount * FadeSaveSize)) return QvFailed;
    for (int32_t i = 0; i < FadeCount; i++)
        if (!FadeIsSound(ReadFade(in))) return QvFailed;
    return FadeCount * FadeSaveSize;
}

int32_t FdRestore(const uint8_t* buffer, int32_t size) {
    // The check comes first, so a bad image leaves the current fades untouched.
    if (FdCheckSaved(buffer, size) < 0) return QvFailed;
    ImageReader in{buffer, size};
    for (Fade& f : Fades.fades) {
        f = ReadFade(in);
        // Free records are zeroed whatever they stored.
        if (!f.status) f = Fade{};
    }
    // Set so that the next FdStep scans the slots.
    Fades.fadesOn = 1;
    return FadeCount * FadeSaveSize;
}
