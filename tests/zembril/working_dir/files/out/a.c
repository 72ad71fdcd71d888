/* Two words of text only, nothing a compiler would accept. */
sscc output
