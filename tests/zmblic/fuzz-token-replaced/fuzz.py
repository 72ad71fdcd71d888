#!/usr/bin/env python3
"""Feeds zmblic broken variants of valid programs and checks that it never crashes.

For every program of the corpus and every prefix of its tokens, one token of the prefix is
replaced by another token of the language; and for every position of the whole program, the
token there is replaced, half of the time by a word of the same program, so that most of these
variants parse and reach the checker and the code generator. A fixed seed makes runs repeatable.
zmblic must end each run with status 0 or 1, without an internal error or a sanitizer report.
Variants are checked in batches of files per run; a failing batch is rerun file by file to name
the culprits.

usage: fuzz.py corpus-dir [work-dir]
"""
import glob
import os
import random
import re
import subprocess
import sys

KEYWORDS = """abort and await call case combine constant copymodule do each else elsif emit end every
exec exit false function halt handle if immediate in input return inputoutput loop mod module not
nothing or output pause positive pre present procedure relation repeat run sensor signal suspend
sustain task then timeout times trap true type upto var watching weak when with""".split()
SYMBOLS = ["=>", ":=", "||", "??", "<>", "<=", ">=", "?", ";", ":", ",", ".", "(", ")", "[", "]",
           "+", "-", "*", "/", "=", "<", ">", "#"]
EXTRA = ["X", "tick", "integer", "boolean", "float", "string", "0", "2", "1.5", "2.5f", '"s"']

TOKEN = re.compile(r'\s+|%[^\n]*|"(?:[^"\n]|"")*"|[A-Za-z_][A-Za-z0-9_]*|'
                   r'\d+(?:\.\d*)?(?:[eE][-+]?\d+)?[fF]?|=>|:=|\|\||\?\?|<>|<=|>=|.')


def tokens(text):
    return [t for t in TOKEN.findall(text) if t.strip() and not t.startswith('%')]


def variants(corpus, rng, vocabulary):
    for path in sorted(glob.glob(os.path.join(corpus, '*.zmbl'))):
        with open(path) as f:
            words = tokens(f.read())
        name = os.path.basename(path)[:-5]
        for end in range(1, len(words) + 1):
            prefix = list(words[:end])
            prefix[rng.randrange(end)] = rng.choice(vocabulary)
            yield '%s-prefix-%d' % (name, end), ' '.join(prefix) + '\n'
        own = sorted(set(words))
        for position in range(len(words)):
            whole = list(words)
            whole[position] = rng.choice(own if rng.randrange(2) else vocabulary)
            yield '%s-at-%d' % (name, position), ' '.join(whole) + '\n'


def failure(status, err):
    if status not in (0, 1):
        return 'status %d' % status
    for mark in ('Internal error', 'Sanitizer', 'runtime error'):
        if mark in err:
            return mark
    return None


def run(files):
    p = subprocess.run(['zmblic'] + files, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return failure(p.returncode, p.stderr.decode('latin-1'))


def main():
    corpus = sys.argv[1]
    work = sys.argv[2] if len(sys.argv) > 2 else 'variants'
    os.makedirs(work, exist_ok=True)
    rng = random.Random(8)
    corpus_words = set()
    for path in glob.glob(os.path.join(corpus, '*.zmbl')):
        with open(path) as f:
            corpus_words.update(tokens(f.read()))
    vocabulary = sorted(set(KEYWORDS + SYMBOLS + EXTRA) | corpus_words)

    batch, count, failures = [], 0, []
    def flush():
        if batch and run(batch):
            for name in batch:
                why = run([name])
                if why:
                    with open(name) as f:
                        failures.append('%s: %s\n%s' % (why, name, f.read()))
        batch.clear()

    for variant, text in variants(corpus, rng, vocabulary):
        name = os.path.join(work, variant + '.zmbl')
        with open(name, 'w') as f:
            f.write(text)
        batch.append(name)
        count += 1
        if len(batch) == 200:
            flush()
    flush()
    if count == 0:
        print('no program in', corpus)
        return 1
    for text in failures:
        print(text)
    print('crashes: %d' % len(failures))
    return 0 if not failures else 1


if __name__ == '__main__':
    sys.exit(main())
