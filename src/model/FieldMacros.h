// Defines the field-table macros for one expansion of a *Fields.inc table.
// Include it with TALLYRA_FIELD_ROWS defined to get RecordLayout rows,
// without it to get the typed handles; include FieldMacrosEnd.h afterwards.
// No include guard: it is meant to be included once per expansion.

#ifdef TALLYRA_FIELD_ROWS

#define F_STR(n, off, len) {#n, off, FieldType::Str, len, 1, 1, (len) + 1},
#define F_BOOL(n, off) {#n, off, FieldType::Bool, 0, 1, 1, 1},
#define F_U8(n, off) {#n, off, FieldType::U8, 0, 1, 1, 1},
#define F_U16(n, off) {#n, off, FieldType::U16, 0, 1, 1, 2},
#define F_I32(n, off) {#n, off, FieldType::I32, 0, 1, 1, 4},
#define F_F64(n, off) {#n, off, FieldType::F64, 0, 1, 1, 8},
#define F_BYTES(n, off, w) {#n, off, FieldType::Bytes, w, 1, 1, w},
#define F_STR_ARR(n, off, len, first, cnt) {#n, off, FieldType::Str, len, cnt, first, (len) + 1},
#define F_BOOL_ARR(n, off, first, cnt) {#n, off, FieldType::Bool, 0, cnt, first, 1},
#define F_U8_ARR(n, off, first, cnt) {#n, off, FieldType::U8, 0, cnt, first, 1},
#define F_U16_ARR(n, off, first, cnt) {#n, off, FieldType::U16, 0, cnt, first, 2},
#define F_I32_ARR(n, off, first, cnt) {#n, off, FieldType::I32, 0, cnt, first, 4},
#define F_F64_ARR(n, off, first, cnt) {#n, off, FieldType::F64, 0, cnt, first, 8},
#define F_ACCUM(n, k)                                                                               \
    {#n,                                                                                            \
     AccumField::Base + AccumField::GroupWidth * (k),                                               \
     FieldType::Accum,                                                                              \
     0,                                                                                             \
     1,                                                                                             \
     1,                                                                                             \
     AccumField::GroupWidth},                                                                       \
        {"PPP" #n, AccumField{k}.history(1).offset, FieldType::F64, 0, AccumField::HistorySlots, 1, \
         8},
#define F_ACCUM_NOHIST(n, k)                                                                       \
    {#n,                                                                                           \
     AccumField::Base + AccumField::GroupWidth * (k),                                              \
     FieldType::Accum,                                                                             \
     0,                                                                                            \
     1,                                                                                            \
     1,                                                                                            \
     AccumField::GroupWidth},

#else

#define F_STR(n, off, len) inline constexpr StrField n{off, len};
#define F_BOOL(n, off) inline constexpr BoolField n{off};
#define F_U8(n, off) inline constexpr U8Field n{off};
#define F_U16(n, off) inline constexpr U16Field n{off};
#define F_I32(n, off) inline constexpr I32Field n{off};
#define F_F64(n, off) inline constexpr F64Field n{off};
#define F_BYTES(n, off, w) inline constexpr BytesField n{off, w};
#define F_STR_ARR(n, off, len, first, cnt)                                                         \
    inline constexpr ArrayField<StrField> n{{off, len}, first, cnt, (len) + 1};
#define F_BOOL_ARR(n, off, first, cnt)                                                             \
    inline constexpr ArrayField<BoolField> n{{off}, first, cnt, 1};
#define F_U8_ARR(n, off, first, cnt) inline constexpr ArrayField<U8Field> n{{off}, first, cnt, 1};
#define F_U16_ARR(n, off, first, cnt) inline constexpr ArrayField<U16Field> n{{off}, first, cnt, 2};
#define F_I32_ARR(n, off, first, cnt) inline constexpr ArrayField<I32Field> n{{off}, first, cnt, 4};
#define F_F64_ARR(n, off, first, cnt) inline constexpr ArrayField<F64Field> n{{off}, first, cnt, 8};
#define F_ACCUM(n, k) inline constexpr AccumField n{k};
#define F_ACCUM_NOHIST(n, k) inline constexpr AccumField n{k};

#endif
