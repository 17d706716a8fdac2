/* The C ABI between the proc-macro bridge and the engine. Nothing crosses it
 * but a status, token buffers and a message; no exception, abort or
 * allocation of one side is freed by the other.
 *
 * Token buffer format (little-endian u32 fields), a flat walk of the trees:
 *   0x01 Ident    u32 span, u8 raw, u32 len, len bytes (name without "r#")
 *   0x02 Punct    u32 span, u8 char, u8 spacing (0 alone, 1 joint)
 *   0x03 Literal  u32 span, u32 len, len bytes (the literal as written)
 *   0x04 Open     u32 span, u8 delimiter (0 ( ), 1 [ ], 2 { }, 3 invisible)
 *   0x05 Close
 *   0x06 Text     (engine to bridge only) the next run of the text table
 *   0x07 Texts    u32 len, len bytes (engine to bridge only, first if at all):
 *                 the text table, Rust text of parenthesised groups, one a
 *                 run of trees with the call-site span, in the order of the
 *                 Text entries that stand for them
 * Span 0 is the call site; n > 0 is entry n - 1 of the caller's span table
 * (the bridge numbers the incoming tokens' spans in the order it writes
 * them, a group's span before its contents); with bit 31 set it means
 * "call-site hygiene located at" that entry. 0x7fffffff (engine to bridge
 * only) is the mixed-site span, which the engine gives its own locals.
 */
#ifndef TLV_ENGINE_H
#define TLV_ENGINE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum tlv_status {
  TLV_ITEMS = 0,      /* tokens hold the generated items */
  TLV_STOP = 1,       /* message holds the stop text; no tokens */
  TLV_DIAGNOSTIC = 2, /* tokens hold compile_error! invocations; message their texts */
  TLV_BAD_CALL = 3    /* unknown derive or malformed buffer; message says which */
};

typedef struct tlv_buffer {
  uint8_t *data;
  size_t len;
} tlv_buffer;

/* Runs the derive named `derive` (one of the eight) on the encoded item.
 * `tokens` and `message` are set on every return and must be released with
 * tlv_free. Never unwinds. */
int tlv_expand(const char *derive, size_t derive_len, const uint8_t *input, size_t input_len,
               tlv_buffer *tokens, tlv_buffer *message);

void tlv_free(tlv_buffer buffer);

#ifdef __cplusplus
}
#endif

#endif
