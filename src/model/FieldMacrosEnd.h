// Undoes FieldMacros.h after one expansion of a field table.
#undef F_STR
#undef F_BOOL
#undef F_U8
#undef F_U16
#undef F_I32
#undef F_F64
#undef F_BYTES
#undef F_STR_ARR
#undef F_BOOL_ARR
#undef F_U8_ARR
#undef F_U16_ARR
#undef F_I32_ARR
#undef F_F64_ARR
#undef F_ACCUM
#undef F_ACCUM_NOHIST
