/* Two plain words of text, with no C declarations. */
sscc output
