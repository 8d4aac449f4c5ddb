// Writes the MS-NRBF test streams of src/platform/nrbf/testdata with the real BinaryFormatter,
// each beside a JSON dump of what was serialized. The dump walks the same serializable members the
// formatter writes (FormatterServices), so it names members exactly as the stream does.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public struct FInt {
    public long _serializedValue;
    public FInt(long raw) { _serializedValue = raw; }
}

namespace Sample {
    public enum Kind { None = 0, Melee = 1, Ranged = 7, Negative = -3 }
    public enum Small : byte { A = 1, B = 200 }

    [Serializable]
    public class Vector3 {
        public FInt x, y, z;
        public Vector3(long x, long y, long z) { this.x = new FInt(x); this.y = new FInt(y); this.z = new FInt(z); }
    }

    [Serializable]
    public class Outer {
        [Serializable]
        public class Inner {
            public string label;
            public int weight;
            public FInt scale;
            public Kind kind;
        }
        public string name;
        public List<Inner> inners;
    }

    [Serializable]
    public class Primitives {
        public bool b; public byte u8; public sbyte i8; public char c; public char wide;
        public short i16; public ushort u16; public int i32; public uint u32;
        public long i64; public ulong u64; public float f32; public double f64;
        public decimal dec; public DateTime when; public TimeSpan span;
        public string text; public string empty; public string nothing;
    }

    [Serializable]
    public class Holder {
        public string Version { get; set; }
        public int ID { get; set; }
        public Vector3 Scale { get; set; }
        public List<Outer> Outers { get; set; }
        public string sharedA, sharedB;
        public List<Outer.Inner> nullList;
        public List<Outer.Inner> emptyList;
        public List<Outer.Inner> sparse;
        public Outer.Inner[] plainArray;
        public int[] ints; public double[] doubles; public byte[] bytes; public bool[] flags; public long[] longs;
        public string[] names;
        public object[] boxed;
        public object boxedEnum;
        public Kind kind; public Small small;
        public List<int> intList; public List<string> stringList;
        public int[,] grid; public int[][] jagged;
        public Outer.Inner again;
    }

    [Serializable]
    public class BaseData {
        private int secret = 11;
        protected string shared = "base";
        public int Level { get; set; }
        public int Secret { get { return secret; } set { secret = value; } }
    }

    [Serializable]
    public class ChangeAttrib : BaseData {
        public int attrib;
        private int secret = 22;
        public int Own { get { return secret; } }
    }

    [Serializable]
    public class Invincible : BaseData {
        public bool all;
    }

    [Serializable]
    public class Polymorphic {
        public List<BaseData> entries;
        public BaseData single;
    }
}

public static class Program {
    static Sample.Outer.Inner MakeInner(string label, int weight, long scale, Sample.Kind kind) {
        var i = new Sample.Outer.Inner();
        i.label = label; i.weight = weight; i.scale = new FInt(scale); i.kind = kind;
        return i;
    }

    static object Primitives() {
        var p = new Sample.Primitives();
        p.b = true; p.u8 = 250; p.i8 = -7; p.c = 'Q'; p.wide = '\u4e2d';
        p.i16 = -12345; p.u16 = 54321; p.i32 = -2000000000; p.u32 = 4000000000;
        p.i64 = -9000000000000000000L; p.u64 = 18000000000000000000UL;
        p.f32 = 1.25e-3f; p.f64 = -3.141592653589793;
        p.dec = 12345.6789m; p.when = new DateTime(2020, 2, 29, 12, 34, 56, DateTimeKind.Utc);
        p.span = TimeSpan.FromMilliseconds(90061001);
        p.text = "\u52a8\u4f5c\u540d\u79f0 and \"quotes\""; p.empty = ""; p.nothing = null;
        return p;
    }

    static object Holder() {
        var h = new Sample.Holder();
        h.Version = "1.2"; h.ID = 101;
        h.Scale = new Sample.Vector3(1L << 32, -(3L << 31), 123456789);
        string shared = "shared text";
        h.sharedA = shared; h.sharedB = shared;
        h.Outers = new List<Sample.Outer>(8);
        for (int o = 0; o < 2; ++o) {
            var outer = new Sample.Outer();
            outer.name = o == 0 ? shared : null;
            outer.inners = new List<Sample.Outer.Inner>(5);
            for (int k = 0; k < 3; ++k)
                outer.inners.Add(MakeInner(k == 1 ? shared : "inner" + o + k, k * 10 - o, (long)k << 31, (Sample.Kind)(k == 2 ? 7 : k)));
            h.Outers.Add(outer);
        }
        h.nullList = null;
        h.emptyList = new List<Sample.Outer.Inner>();
        h.sparse = new List<Sample.Outer.Inner>(300);
        h.sparse.Add(MakeInner("first", 1, 1, Sample.Kind.Negative));
        h.sparse.Add(null);
        h.sparse.Add(MakeInner(null, 3, -1, Sample.Kind.None));
        h.plainArray = new Sample.Outer.Inner[] { null, null, MakeInner("mid", 5, 5, Sample.Kind.Melee), null };
        h.ints = new int[] { 0, -1, int.MaxValue, int.MinValue };
        h.doubles = new double[] { 0.5, -0.0, 1e300 };
        h.bytes = new byte[] { 0, 1, 255 };
        h.flags = new bool[] { true, false, true };
        h.longs = new long[0];
        h.names = new string[] { "a", null, shared, "a" };
        h.boxed = new object[] { 42, "str", null, 2.5, true, (long)-5, h.Outers[0].inners[0] };
        h.boxedEnum = Sample.Kind.Ranged;
        h.kind = Sample.Kind.Negative; h.small = Sample.Small.B;
        h.intList = new List<int>(10); h.intList.Add(3); h.intList.Add(-4);
        h.stringList = new List<string> { "x", null, shared };
        h.grid = new int[2, 3] { { 1, 2, 3 }, { 4, 5, 6 } };
        h.jagged = new int[][] { new int[] { 7 }, null, new int[] { 8, 9 } };
        h.again = h.Outers[1].inners[2];
        return h;
    }

    static object Polymorphic() {
        var p = new Sample.Polymorphic();
        p.entries = new List<Sample.BaseData>();
        var c = new Sample.ChangeAttrib(); c.attrib = 5; c.Level = 2; c.Secret = 33;
        var i = new Sample.Invincible(); i.all = true; i.Level = 9;
        p.entries.Add(c); p.entries.Add(i); p.entries.Add(null); p.entries.Add(new Sample.BaseData());
        p.single = c;
        return p;
    }

    // A long list of small records, for the decoding benchmark.
    static object Large() {
        var h = new Sample.Outer();
        h.name = "large";
        h.inners = new List<Sample.Outer.Inner>();
        for (int k = 0; k < 5000; ++k)
            h.inners.Add(MakeInner("label" + (k % 97), k, (long)k << 20, (Sample.Kind)(k % 2)));
        return h;
    }

    static string Library(Type t) {
        return t.Assembly == typeof(object).Assembly ? null : t.Assembly.FullName;
    }

    static void Str(StringBuilder sb, string s) {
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

    static void Dump(StringBuilder sb, object v, int depth) {
        if (depth > 64) throw new Exception("too deep");
        if (v == null) { sb.Append("null"); return; }
        var t = v.GetType();
        var inv = CultureInfo.InvariantCulture;
        if (t.IsEnum) {
            sb.Append("{\"$enum\":"); Str(sb, t.FullName);
            sb.Append(",\"value\":").Append(Convert.ToInt64(v, inv).ToString(inv)).Append('}');
        } else if (v is bool) sb.Append((bool)v ? "true" : "false");
        else if (v is string) Str(sb, (string)v);
        else if (v is char) { sb.Append("{\"$char\":").Append(((int)(char)v).ToString(inv)).Append('}'); }
        else if (v is float) sb.Append("{\"$single\":").Append(((double)(float)v).ToString("R", inv)).Append('}');
        else if (v is double) sb.Append("{\"$double\":").Append(((double)v).ToString("R", inv)).Append('}');
        else if (v is decimal) { sb.Append("{\"$decimal\":"); Str(sb, ((decimal)v).ToString(inv)); sb.Append('}'); }
        else if (v is DateTime) {
            var d = (DateTime)v;
            sb.Append("{\"$datetime\":").Append(d.Ticks.ToString(inv)).Append(",\"kind\":").Append(((int)d.Kind).ToString(inv)).Append('}');
        } else if (v is TimeSpan) sb.Append("{\"$timespan\":").Append(((TimeSpan)v).Ticks.ToString(inv)).Append('}');
        else if (t.IsPrimitive) {
            sb.Append("{\"$").Append(t.Name).Append("\":").Append(Convert.ToString(v, inv)).Append('}');
        } else if (t.IsArray) {
            var a = (Array)v;
            sb.Append("{\"$array\":"); Str(sb, t.GetElementType().FullName);
            sb.Append(",\"lengths\":[");
            for (int r = 0; r < a.Rank; ++r) sb.Append(r > 0 ? "," : "").Append(a.GetLength(r).ToString(inv));
            sb.Append("],\"items\":[");
            bool first = true;
            foreach (object e in a) { if (!first) sb.Append(','); first = false; Dump(sb, e, depth + 1); }
            sb.Append("]}");
        } else {
            sb.Append("{\"$class\":"); Str(sb, t.FullName);
            sb.Append(",\"library\":"); Str(sb, Library(t));
            sb.Append(",\"members\":[");
            var members = FormatterServices.GetSerializableMembers(t);
            var values = FormatterServices.GetObjectData(v, members);
            for (int m = 0; m < members.Length; ++m) {
                if (m > 0) sb.Append(',');
                sb.Append('['); Str(sb, members[m].Name); sb.Append(',');
                Dump(sb, values[m], depth + 1);
                sb.Append(']');
            }
            sb.Append("]}");
        }
    }

    static void Write(string dir, string name, object root, bool dump = true) {
        using (var f = File.Create(Path.Combine(dir, name + ".bin")))
            new BinaryFormatter().Serialize(f, root);
        if (!dump) return;
        var sb = new StringBuilder();
        Dump(sb, root, 0);
        sb.Append('\n');
        File.WriteAllText(Path.Combine(dir, name + ".json"), sb.ToString(), new UTF8Encoding(false));
    }

    public static int Main(string[] args) {
        if (args.Length != 1) { Console.Error.WriteLine("usage: NrbfSamples.exe <output dir>"); return 2; }
        Write(args[0], "primitives", Primitives());
        Write(args[0], "holder", Holder());
        Write(args[0], "polymorphic", Polymorphic());
        Write(args[0], "large", Large(), false);
        return 0;
    }
}
