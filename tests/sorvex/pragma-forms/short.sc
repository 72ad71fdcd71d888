sc6:
module: F
signals: 2
0: input: A 0 pure:
1: input: B 1 pure:
end:
actions: 2
0: present: 0
1: present: 1
end:
-- No instance table: the instance numbers below are read for their forms, not looked up.

nets: 10
registers: 0
signals: 0

0: IN in: 0 ift: 0
%inst: 0%%lc: 1 2%%inst: 1 2%%incarn: 5%%lc: 1 2 x%%sias: 1 2 3 4 5 6%%sip: 1 2 3 4%
1: PLAIN
and: (0 9)
%inst: 2%%lc: 1 2 0%%incarn: 1 2%%inst: 3%%incarn: 3 4%
2: SPACED
or: (0 9)
%inst:  2%%lc:  4 5 0%%lc:6 7 0%%incarn:  5 6%% lc: 8 9 0%%inst: -2147483648%
3: WIDE
and: (0 ! 9)
%lc: 2097150 3 0%%lc: 2097151 3 0%%lc: 123456789 1 0%%lc: 1234567890 1 0%%lc: 1 1 1 %%inst: -2147483648%%inst: 7%
4: LARGE
and: (! 0 9)
%incarn: 2147483646 0%%incarn: 999999999 1%%inst: 1234567890%%lc: -0 +5 0%
5: OTHERS
or: (! 0 9)
%lcx: 1 2 3%%lc_end: 1 2 3%%inc: 7%%sip: 0 0 1 2 0%%instance: 0 1 2%%lc: 3 3 3%%siu: 1 2 3 4 0%%sies: 1 2 3 4 5%%sius:  1 2 3 4 5%%sips: -1 0 1 2 3%%sias: 1 2 3 4 5%%sis: 1 2 3 4 5%%sip: 1234567890 0 1 2 0%
6: COPY
5
%inst: 4%%lc: 9 9 9%%incarn: 0 0%%lc: 1 2 0%%sip: 0 0 1 2 0%
7: HALTING halting:
or: (1 2 3 4 6)
%inst: 0%
8: RETURN return: 0
! 6
%inst: 0%
9: IN2 in: 1 ift: 1
%inst: 0%
end:
endmodule:
