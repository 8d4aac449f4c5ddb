// Writes the action and buff configuration files: reads each readable JSON source, builds the records
// (Records.generated.cs) from it, serializes them with the real BinaryFormatter and writes a JSON dump
// of what was serialized, walking the same members the formatter writes (FormatterServices).
//
// Source form: an object is {"$type": "ClassName", member: value, ...}; "$type" is needed only where
// the declared type is abstract (and at the root). Members not given keep the constructor's defaults.
// Fixed-point values are decimal numbers, vectors [x, y, z], enumerations names or numbers, lists
// arrays or {"capacity": n, "items": [...]}. "$id" names an object and {"$ref": name} refers to it again.
// "$nodump": true at the root writes the stream without a dump.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class Json {
    public static object Parse(string text) {
        int at = 0;
        object v = Value(text, ref at);
        Space(text, ref at);
        if (at != text.Length) throw new FormatException("trailing text at " + at);
        return v;
    }

    static void Space(string s, ref int at) { while (at < s.Length && char.IsWhiteSpace(s[at])) ++at; }

    static object Value(string s, ref int at) {
        Space(s, ref at);
        if (at >= s.Length) throw new FormatException("unexpected end");
        char c = s[at];
        if (c == '{') {
            var d = new Dictionary<string, object>();
            ++at; Space(s, ref at);
            if (s[at] == '}') { ++at; return d; }
            while (true) {
                Space(s, ref at);
                string k = Str(s, ref at);
                Space(s, ref at);
                if (s[at++] != ':') throw new FormatException("expected ':' at " + at);
                if (d.ContainsKey(k)) throw new FormatException("duplicate key " + k);
                d[k] = Value(s, ref at);
                Space(s, ref at);
                if (s[at] == ',') { ++at; continue; }
                if (s[at] == '}') { ++at; return d; }
                throw new FormatException("expected ',' or '}' at " + at);
            }
        }
        if (c == '[') {
            var l = new List<object>();
            ++at; Space(s, ref at);
            if (s[at] == ']') { ++at; return l; }
            while (true) {
                l.Add(Value(s, ref at));
                Space(s, ref at);
                if (s[at] == ',') { ++at; continue; }
                if (s[at] == ']') { ++at; return l; }
                throw new FormatException("expected ',' or ']' at " + at);
            }
        }
        if (c == '"') return Str(s, ref at);
        if (s.Substring(at).StartsWith("true")) { at += 4; return true; }
        if (s.Substring(at).StartsWith("false")) { at += 5; return false; }
        if (s.Substring(at).StartsWith("null")) { at += 4; return null; }
        int start = at;
        while (at < s.Length && "+-0123456789.eE".IndexOf(s[at]) >= 0) ++at;
        if (start == at) throw new FormatException("unexpected '" + c + "' at " + at);
        return decimal.Parse(s.Substring(start, at - start), NumberStyles.Float, CultureInfo.InvariantCulture);
    }

    static string Str(string s, ref int at) {
        if (s[at] != '"') throw new FormatException("expected a string at " + at);
        var sb = new StringBuilder();
        ++at;
        while (s[at] != '"') {
            char c = s[at++];
            if (c != '\\') { sb.Append(c); continue; }
            char e = s[at++];
            switch (e) {
                case 'n': sb.Append('\n'); break;
                case 't': sb.Append('\t'); break;
                case 'r': sb.Append('\r'); break;
                case 'b': sb.Append('\b'); break;
                case 'f': sb.Append('\f'); break;
                case 'u': sb.Append((char)int.Parse(s.Substring(at, 4), NumberStyles.HexNumber)); at += 4; break;
                default: sb.Append(e); break;
            }
        }
        ++at;
        return sb.ToString();
    }

    public static void Quote(StringBuilder sb, string s) {
        if (s == null) { sb.Append("null"); return; }
        sb.Append('"');
        foreach (char ch in s) {
            if (ch == '"') sb.Append("\\\"");
            else if (ch == '\\') sb.Append("\\\\");
            else if (ch < 0x20) sb.AppendFormat("\\u{0:x4}", (int)ch);
            else sb.Append(ch);
        }
        sb.Append('"');
    }
}

static class Builder {
    static Dictionary<string, object> named;
    static Assembly records = typeof(TAction.Action).Assembly;

    public static object Root(object source) {
        named = new Dictionary<string, object>();
        return Build(typeof(object), source, "$");
    }

    static Type Named(string name) {
        Type t = records.GetType("TAction." + name) ?? records.GetType(name);
        if (t == null) throw new Exception("unknown class " + name);
        return t;
    }

    static long FixedRaw(object v, string where) {
        if (v is decimal) return (long)decimal.Truncate((decimal)v * 4294967296m);
        throw new Exception(where + ": expected a number");
    }

    static object Build(Type declared, object v, string where) {
        if (v == null) return null;
        if (declared == typeof(string)) {
            if (!(v is string)) throw new Exception(where + ": expected a string");
            return string.Intern((string)v);  // equal texts become one object: the stream shares them
        }
        if (declared == typeof(int)) return decimal.ToInt32((decimal)v);
        if (declared == typeof(bool)) return (bool)v;
        if (declared == typeof(FInt)) return new FInt(FixedRaw(v, where));
        if (declared.IsEnum) {
            if (v is string) return Enum.Parse(declared, (string)v);
            return Enum.ToObject(declared, decimal.ToInt32((decimal)v));
        }
        if (declared == typeof(Data.Vector3) && v is List<object>) {
            var xs = (List<object>)v;
            if (xs.Count != 3) throw new Exception(where + ": a vector needs three numbers");
            return new Data.Vector3(FixedRaw(xs[0], where), FixedRaw(xs[1], where), FixedRaw(xs[2], where));
        }
        if (declared.IsGenericType && declared.GetGenericTypeDefinition() == typeof(List<>)) {
            Type element = declared.GetGenericArguments()[0];
            List<object> items;
            int capacity = -1;
            if (v is Dictionary<string, object>) {
                var d = (Dictionary<string, object>)v;
                capacity = decimal.ToInt32((decimal)d["capacity"]);
                items = (List<object>)d["items"];
            } else {
                items = (List<object>)v;
            }
            var list = (IList)(capacity >= 0 ? Activator.CreateInstance(declared, capacity) : Activator.CreateInstance(declared));
            for (int i = 0; i < items.Count; ++i) list.Add(Build(element, items[i], where + "[" + i + "]"));
            return list;
        }
        var o = v as Dictionary<string, object>;
        if (o == null) throw new Exception(where + ": expected an object for " + declared.Name);
        if (o.ContainsKey("$ref")) return named[(string)o["$ref"]];
        Type t = o.ContainsKey("$type") ? Named((string)o["$type"]) : declared;
        if (!declared.IsAssignableFrom(t) || t.IsAbstract) throw new Exception(where + ": " + t.Name + " cannot stand for " + declared.Name);
        object record = Activator.CreateInstance(t);
        foreach (var kv in o) {
            if (kv.Key == "$type") continue;
            if (kv.Key == "$id") { named[(string)kv.Value] = record; continue; }
            string at = where + "." + kv.Key;
            FieldInfo f = t.GetField(kv.Key, BindingFlags.Public | BindingFlags.Instance);
            if (f != null) { f.SetValue(record, Build(f.FieldType, kv.Value, at)); continue; }
            PropertyInfo p = t.GetProperty(kv.Key, BindingFlags.Public | BindingFlags.Instance);
            if (p != null) { p.SetValue(record, Build(p.PropertyType, kv.Value, at), null); continue; }
            throw new Exception(at + ": " + t.Name + " has no member " + kv.Key);
        }
        return record;
    }
}

static class Dumper {
    public static string Dump(object root) {
        var sb = new StringBuilder();
        Write(sb, root, 0);
        sb.Append('\n');
        return sb.ToString();
    }

    static void Indent(StringBuilder sb, int depth) { sb.Append('\n').Append(' ', 2 * depth); }

    static void Write(StringBuilder sb, object v, int depth) {
        var inv = CultureInfo.InvariantCulture;
        if (v == null) { sb.Append("null"); return; }
        if (v is string) { Json.Quote(sb, (string)v); return; }
        if (v is bool) { sb.Append((bool)v ? "true" : "false"); return; }
        if (v is int) { sb.Append(((int)v).ToString(inv)); return; }
        if (v is FInt) { sb.Append(((FInt)v)._serializedValue.ToString(inv)); return; }
        Type t = v.GetType();
        if (t.IsEnum) { sb.Append(Convert.ToInt64(v, inv).ToString(inv)); return; }
        if (v is IList) {
            var list = (IList)v;
            if (list.Count == 0) { sb.Append("[]"); return; }
            sb.Append('[');
            for (int i = 0; i < list.Count; ++i) {
                if (i > 0) sb.Append(',');
                Indent(sb, depth + 1);
                Write(sb, list[i], depth + 1);
            }
            Indent(sb, depth);
            sb.Append(']');
            return;
        }
        sb.Append('{');
        Indent(sb, depth + 1);
        sb.Append("\"$class\": ");
        Json.Quote(sb, t.FullName);
        MemberInfo[] members = FormatterServices.GetSerializableMembers(t);
        object[] values = FormatterServices.GetObjectData(v, members);
        for (int m = 0; m < members.Length; ++m) {
            sb.Append(',');
            Indent(sb, depth + 1);
            Json.Quote(sb, members[m].Name);
            sb.Append(": ");
            Write(sb, values[m], depth + 1);
        }
        Indent(sb, depth);
        sb.Append('}');
    }
}

public static class Program {
    // usage: ConfigWriter.exe <source dir> <output dir> <dump dir>
    public static int Main(string[] args) {
        if (args.Length != 3) { Console.Error.WriteLine("usage: ConfigWriter.exe <sources> <output> <dumps>"); return 2; }
        Directory.CreateDirectory(args[1]);
        Directory.CreateDirectory(args[2]);
        string[] sources = Directory.GetFiles(args[0], "*.json");
        Array.Sort(sources, StringComparer.Ordinal);
        foreach (string source in sources) {
            string name = Path.GetFileNameWithoutExtension(source);
            object root;
            bool dump = true;
            try {
                var parsed = Json.Parse(File.ReadAllText(source, Encoding.UTF8)) as Dictionary<string, object>;
                // A stream whose shared references would expand into a dump too large to keep.
                if (parsed != null && parsed.Remove("$nodump")) dump = false;
                root = Builder.Root(parsed);
            } catch (Exception e) {
                Console.Error.WriteLine(source + ": " + e.Message);
                return 1;
            }
            using (var f = File.Create(Path.Combine(args[1], name + ".bytes")))
                new BinaryFormatter().Serialize(f, root);
            if (dump) File.WriteAllText(Path.Combine(args[2], name + ".json"), Dumper.Dump(root), new UTF8Encoding(false));
            Console.WriteLine("wrote " + name);
        }
        return 0;
    }
}
