// The sorted equations of an ssc module, after the declarations: what the C producer, the debug
// printer and the blif writer all need of them. A row reads only earlier rows and the registers,
// an action equation runs an action that is no test and a test names a test action, so that no
// reader meets a cycle; the return and halting wires name equations that hold a value.

#include "support/format_checks.h"
#include "support/object_code_check.h"

namespace formatcheck {

namespace {

class Equations {
public:
    explicit Equations(ObjectCode &code) : code(code), declared(code.Declared()) {}

    bool Read() {
        long registers;
        if (!code.Expect("equations:") || !code.Number(count) || !code.Expect("registers:")) return false;
        const int registersLine = code.Line();
        const std::string registersText(code.View());
        if (!code.Number(registers)) return false;
        if (registers > count) return code.FailAt(registersLine, registersText, "bad equation count");
        firstRegister = count - registers;
        rows.Start(count);
        if (!code.Expect("return:")) return false;
        // The returned wire: an equation or a constant; then the return value.
        returnLine = code.Line();
        returnText = code.Text();
        bool predefined;
        long value;
        if (!code.Index(returned, predefined)) return false;
        if (predefined) returned = -1;
        else if (returned >= count) return code.FailAt(returnLine, returnText, "bad equation number");
        if (!code.Number(value) || !code.Expect("halting:")) return false;
        haltingLine = code.Line();
        haltingText = code.Text();
        if (!code.Number(halting)) return false;
        if (halting >= count) return code.FailAt(haltingLine, haltingText, "bad halting equation");
        while (code.Current() == Token::Number)
            if (!Row()) return false;
        if (!code.Is("end:")) return code.Fail();
        if (!rows.Whole()) return code.Fail("missing equation");
        // The rows named before they were read.
        for (const Reference &r : later)
            if (!NamesValue(r.wire)) return code.FailAt(r.line, r.token, "bad equation reference");
        if (returned >= 0 && !NamesValue(returned))
            return code.FailAt(returnLine, returnText, "bad equation reference");
        if (!NamesValue(halting)) return code.FailAt(haltingLine, haltingText, "bad equation reference");
        code.Next();
        if (!code.Is("endmodule:")) return code.Fail();
        code.Next();
        return !code.Failed();
    }

private:
    struct Reference {
        long wire;
        int line;
        std::string token;
    };

    // Whether a row read holds a value there: an action equation has no storage, so only
    // sequential code may name it.
    bool NamesValue(long wire) const {
        const char *isAction = actionRow.Find(wire);
        return isAction && (declared.sequential || !*isAction);
    }

    bool Row() {
        const int line = code.Line();
        const std::string token(code.View());
        if (!code.Row(rows, row)) return false;
        wiresInRow = 0;
        const bool isRegister = code.Is("reg0:") || code.Is("reg1:");
        // Registers take the last slots of the table and nothing else does.
        if ((row >= firstRegister) != isRegister) return code.FailAt(line, token, "bad equation number");
        bool isAction = false;
        if (code.Is("wire:")) {
            code.Next();
            if (!Expression()) return false;
        } else if (code.Is("act:")) {
            code.Next();
            const int actionLine = code.Line();
            const std::string actionText(code.View());
            long action;
            if (!code.Number(action)) return false;
            // Outside sequential code an action equation has no value: a test there would be run
            // as an action, and its wire would call itself.
            if (declared.sequential ? !declared.Action(action) : !declared.IsSequenceAction(action))
                return code.FailAt(actionLine, actionText, "bad action number");
            if (!code.Expect("cond:") || !Term()) return false;
            isAction = true;
        } else if (isRegister) {
            code.Next();
            if (!Expression()) return false;
            if (wiresInRow > 1) return code.FailAt(line, token, "bad register input");
            if (code.Is("halt:")) {
                code.Next();
                const int haltLine = code.Line();
                const std::string haltText(code.View());
                long halt;
                if (!code.Number(halt)) return false;
                if (halt >= declared.halts.Count()) return code.FailAt(haltLine, haltText, "bad halt number");
            }
        } else {
            return code.Fail();
        }
        actionRow.Set(row, char(isAction));
        return true;
    }

    bool Expression() {
        if (!code.Is("and:") && !code.Is("or:")) return Term();
        code.Next();
        if (!code.ExpectChar('(')) return false;
        for (;;) {
            if (!Term()) return false;
            if (code.IsChar(')')) break;
            if (!code.ExpectChar(',')) return false;
        }
        code.Next();
        return !code.Failed();
    }

    bool Term() {
        while (code.IsChar('!')) code.Next();
        const int line = code.Line();
        const std::string token(code.View());
        long n;
        if (code.IsChar('$')) {
            code.Next();
            return code.Number(n);
        }
        if (code.IsChar('@')) {
            code.Next();
            if (!code.Number(n)) return false;
            if (!declared.IsTestAction(n)) return code.FailAt(line, token, "bad test action");
            return true;
        }
        if (!code.Number(n)) return false;
        if (n >= count) return code.FailAt(line, token, "bad equation number");
        // Itself or a later wire: a cycle no reader could compute.
        if (n >= row && n < firstRegister) return code.FailAt(line, token, "unsorted equation");
        ++wiresInRow;
        if (n < firstRegister) {
            const char *isAction = actionRow.Find(n);
            if (!isAction) later.push_back(Reference{n, line, token});
            else if (*isAction && !declared.sequential) return code.FailAt(line, token, "bad equation reference");
        }
        return true;
    }

    ObjectCode &code;
    const Declarations &declared;
    long count = 0, firstRegister = 0, row = -1, returned = -1, halting = -1;
    int wiresInRow = 0;
    int returnLine = 0, haltingLine = 0;
    std::string returnText, haltingText;
    Rows rows;
    tessil::RowMap<char> actionRow;  // each row read: whether it is an action equation
    std::vector<Reference> later;
};

}  // namespace

void CheckSsc(Scanner &scanner) {
    CheckModules(scanner, ObjectCodeRules::Ssc(), [](ObjectCode &code) { return Equations(code).Read(); });
}

}  // namespace formatcheck
