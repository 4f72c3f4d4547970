// The codec manager: codecs in a table of slots indexed by codec id, and the
// ten codecs of the block-compressed files. Every codec but the copy codec
// ends in the LZ coder; some first apply byte deltas or regroup 12-bit
// sample data.
#pragma once

#include <cstdint>

// codec(op, a, b, c):
//   init, shutdown: 0;  id: the codec id;
//   encode (destination, source, size): the packed size, greater than size
//     when the block must be stored with the copy codec; the source is
//     transformed in place and put back before the call returns;
//   decode (destination, source, packed size): the unpacked size, or -1 for
//     a malformed block. The destination holds CodecBlockSize bytes.
typedef int32_t (*CodecFunc)(int32_t op, void* a, void* b, int32_t c);

enum { CodecOpInit = 0, CodecOpShutdown = 1, CodecOpId = 2, CodecOpEncode = 3, CodecOpDecode = 4 };
enum { CodecBlockSize = 8192, CodecSlotsDesktop = 15, CodecSlotsDos = 100 };

enum CodecId {
    CodecIdCopy = 0,
    CodecIdLz = 1,
    CodecIdDelta = 2,
    CodecIdDelta2 = 3,
    CodecIdSample12At0 = 4,
    CodecIdSample12At1 = 5,
    CodecIdSample12At2 = 6,
    CodecIdSample12GroupedAt0 = 10,
    CodecIdSample12GroupedAt1 = 11,
    CodecIdSample12GroupedAt2 = 12,
};

extern CodecFunc codecList[CodecSlotsDos];
extern int32_t codecSlotCount;   // 15, or 100 in the DOS build
extern uint8_t* codec_outputTempBuffer;
extern uint8_t* codec_saveBuffer;

int32_t CodecInitialize();
void CodecTerminate();
CodecFunc CodecRegister(CodecFunc codec);
int32_t CodecDecode(int32_t codecId, void* destination, const void* source, int32_t packedSize);
// The codec in a slot, or null for an id outside the table or an empty slot.
CodecFunc CodecFind(int32_t codecId);
// Registers the ten codecs in the order of their ids.
void CodecRegisterAll();

int32_t CodecCopy(int32_t op, void* a, void* b, int32_t c);
int32_t CodecLz(int32_t op, void* a, void* b, int32_t c);
int32_t CodecDelta(int32_t op, void* a, void* b, int32_t c);
int32_t CodecDelta2(int32_t op, void* a, void* b, int32_t c);
int32_t CodecSample12At0(int32_t op, void* a, void* b, int32_t c);
int32_t CodecSample12At1(int32_t op, void* a, void* b, int32_t c);
int32_t CodecSample12At2(int32_t op, void* a, void* b, int32_t c);
int32_t CodecSample12GroupedAt0(int32_t op, void* a, void* b, int32_t c);
int32_t CodecSample12GroupedAt1(int32_t op, void* a, void* b, int32_t c);
int32_t CodecSample12GroupedAt2(int32_t op, void* a, void* b, int32_t c);

// The byte transforms, exposed for the tests (in place, modulo 256).
void DeltaEncode(uint8_t* bytes, uint32_t size);
void DeltaDecode(uint8_t* bytes, uint32_t size);
void Delta2Encode(uint8_t* bytes, uint32_t size);
void Delta2Decode(uint8_t* bytes, uint32_t size);
// The 12-bit regrouping before the delta: layout 0, 1 or 2 is where the block
// starts within a sample pair; grouped puts even samples' high bytes first.
void Sample12Split(const uint8_t* source, uint8_t* target, uint32_t size, int layout, int grouped);
// The inverse, from t (size m, delta already undone) into out.
void Sample12Join(const uint8_t* t, uint8_t* out, uint32_t size, int layout, int grouped);
